/*
 * Names the base types without defining them, so headers can mention them cheaply; code that uses
 * a Value, or an Array's elements, still needs the full definition.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace base {

class Bundle;
class ClassRegistry;
class Coding;
class Date;
class Dictionary;
class DispatchGroup;
class DispatchQueue;
class Error;
class FileManager;
class JSON;
class KeyedArchiver;
class KeyedUnarchiver;
struct Notification;
class OutputStream;
class PropertyList;
class Scanner;
class Timer;
class UndoManager;
class UserDefaults;
class UUID;
class Value;
template<typename T>
class Result;

using Data = std::vector<uint8_t>;
using Array = std::vector<Value>;

}
