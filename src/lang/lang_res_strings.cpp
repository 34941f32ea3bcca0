#include "lang/lang_res_strings.h"

#include "ui/ui_res_strings.h"

namespace {

constexpr TResStringEntry LangStrings[] = {
    {ResIdentifier(SStrIdentNotFound), u"String identifier \"%s\" not found!"},
};

// The library is built upon the window model: a program that links it offers all three
// modules' texts.
const bool LangModuleRegistered = RegisterResModule(LangResources);

}  // namespace

constinit const TResModule LangResources{LangStrings, &UiResources};
