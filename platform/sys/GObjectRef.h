#pragma once

#include <glib-object.h>

#include <memory>

namespace sys {

// Owns one reference of a GObject (GMime's objects), released on destruction.
struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};

template<typename T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

}
