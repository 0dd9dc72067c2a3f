#pragma once

#include <cstdint>
#include <vector>

namespace base {

class Bundle;
class ClassRegistry;
class Coding;
class Date;
class Dictionary;
class Error;
class FileManager;
class JSON;
class KeyedArchiver;
class KeyedUnarchiver;
class PropertyList;
class Scanner;
class UserDefaults;
class UUID;
class Value;
template<typename T>
class Result;

using Data = std::vector<uint8_t>;
using Array = std::vector<Value>;

}
