#pragma once

#include <vector>

template <class T>
using VEXADynamicArray = std::vector<T>;
