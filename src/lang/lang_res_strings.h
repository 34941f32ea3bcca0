#pragma once
// The translation library's own texts, kept as resource strings of the library's module so that
// the resource-string hook hands them out in the active language.
#include "core/res_strings.h"

extern const TResModule LangResources;

inline constexpr TResStringRec SStrIdentNotFound{&LangResources, 65100};
