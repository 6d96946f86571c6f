#include "frame/CommandDispatch.h"

#include "chart/R8EditSFCItem.h"
#include "commands/CommandRows.h"
#include "frame/R8EditWnd.h"

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

using r8::CommandArgs;

namespace
{

// How a text argument becomes a value, by the type the row declares. BOOL and
// int are one C++ type, so the declared text decides, not the operation.
enum class Conversion
{
    Unknown,
    Bool,    // BOOL: TRUE, ON or a non-zero number
    Int,     // int
    Word,    // WORD: the low 16 bits
    Long,    // DWORD, COLORREF, long: 32 bits
    Text,    // LPCSTR: the text itself
    Integer, // DWORD_PTR: an address-sized number
    Handle,  // handles and pointers: a decimal address
};

constexpr std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// "TYPE name[ = default]" gives TYPE.
constexpr std::string_view DeclaredType(std::string_view param)
{
    std::string_view declaration = Trimmed(param.substr(0, param.find('=')));
    const std::size_t blank = declaration.rfind(' ');
    return blank == std::string_view::npos ? declaration : Trimmed(declaration.substr(0, blank));
}

constexpr Conversion ConversionOf(std::string_view type)
{
    if (type == "BOOL")
        return Conversion::Bool;
    if (type == "int")
        return Conversion::Int;
    if (type == "WORD")
        return Conversion::Word;
    if (type == "DWORD" || type == "COLORREF" || type == "long")
        return Conversion::Long;
    if (type == "LPCSTR")
        return Conversion::Text;
    if (type == "DWORD_PTR")
        return Conversion::Integer;
    if (type == "HWND" || type == "HDC" || type == "HBITMAP" || type == "HTREEITEM" ||
        type == "LPCRECT" || type.ends_with('*'))
        return Conversion::Handle;
    return Conversion::Unknown;
}

constexpr Conversion ParamConversion(int id, std::size_t k)
{
    const char* param = r8::kCommandRows[id].params[k];
    return param ? ConversionOf(DeclaredType(param)) : Conversion::Unknown;
}

constexpr std::size_t DeclaredCount(int id)
{
    std::size_t n = 0;
    while (n < r8::kMaxCommandParams && r8::kCommandRows[id].params[n] != nullptr)
        ++n;
    return n;
}

// Whether the operation's parameter type can take what the declaration says
// the argument is: an address for a handle or pointer, a number otherwise.
template <class T> constexpr bool Accepts(Conversion c)
{
    switch (c)
    {
    case Conversion::Text:
        return std::is_same_v<T, const char*>;
    case Conversion::Handle:
        return std::is_pointer_v<T>;
    case Conversion::Integer:
        return std::is_integral_v<T> && sizeof(T) == sizeof(void*);
    case Conversion::Bool:
    case Conversion::Int:
    case Conversion::Word:
    case Conversion::Long:
        return std::is_integral_v<T>;
    case Conversion::Unknown:
        break;
    }
    return false;
}

template <Conversion C, class T> T Convert(const CommandArgs& a, int k)
{
    if constexpr (C == Conversion::Bool)
        return static_cast<T>(a.Bool(k));
    else if constexpr (C == Conversion::Int)
        return static_cast<T>(a.Int(k));
    else if constexpr (C == Conversion::Word)
        return static_cast<T>(a.Word(k));
    else if constexpr (C == Conversion::Long)
        return static_cast<T>(a.Long(k));
    else if constexpr (C == Conversion::Text)
        return a.Text(k);
    else if constexpr (C == Conversion::Integer)
        return static_cast<T>(a.Pointer(k));
    else
        return a.As<T>(k);
}

// The answer by the declared return type: 0 for void whatever the operation
// computed, the address of a text or handle, a character as its unsigned
// code, a number as it is.
template <class R> DWORD_PTR Answer(R value)
{
    if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<DWORD_PTR>(value);
    else if constexpr (std::is_same_v<R, char>)
        return static_cast<unsigned char>(value);
    else
        return static_cast<DWORD_PTR>(value);
}

constexpr bool DeclaredVoid(int id)
{
    return std::string_view(r8::kCommandRows[id].returnType) == "void";
}

constexpr bool DeclaredAddress(int id)
{
    const std::string_view type = r8::kCommandRows[id].returnType;
    return type == "LPCSTR" || type == "HTREEITEM" || type == "LPCRECT";
}

template <class Member> struct Operation;

template <class R, class... Args> struct Operation<R (CR8EditWnd::*)(Args...)>
{
    using Result = R;
    using Params = std::tuple<Args...>;
};
template <class R, class... Args> struct Operation<R (CR8EditWnd::*)(Args...) const>
{
    using Result = R;
    using Params = std::tuple<Args...>;
};

// The entry of an ordinary row: each argument converted by its declared type
// and handed to the window's operation of the command's name. The row and the
// operation must agree on the number of parameters, on which of them are
// addresses, and on whether there is an answer.
template <int Id, auto Method> DWORD_PTR Invoke(CR8EditWnd& w, const CommandArgs& a)
{
    using Op = Operation<decltype(Method)>;
    using Params = typename Op::Params;
    using Result = typename Op::Result;
    static_assert(std::tuple_size_v<Params> == DeclaredCount(Id),
                  "the command row and its operation differ in their number of parameters");
    static_assert(DeclaredVoid(Id) || !std::is_void_v<Result>,
                  "a command with an answer calls an operation without one");
    static_assert(DeclaredVoid(Id) || DeclaredAddress(Id) == std::is_pointer_v<Result>,
                  "the command's return type and its operation's differ in being an address");
    return [&]<std::size_t... K>(std::index_sequence<K...>) -> DWORD_PTR
    {
        static_assert(((ParamConversion(Id, K) != Conversion::Unknown) && ...),
                      "a command row declares a parameter type without a conversion");
        static_assert((Accepts<std::tuple_element_t<K, Params>>(ParamConversion(Id, K)) && ...),
                      "a parameter's declared type does not fit its operation's parameter");
        if constexpr (DeclaredVoid(Id))
        {
            (w.*Method)(Convert<ParamConversion(Id, K), std::tuple_element_t<K, Params>>(
                a, static_cast<int>(K) + 1)...);
            return 0;
        }
        else
            return Answer((w.*Method)(Convert<ParamConversion(Id, K), std::tuple_element_t<K, Params>>(
                a, static_cast<int>(K) + 1)...));
    }(std::make_index_sequence<std::tuple_size_v<Params>>{});
}

// Rows that call a generic operation with a fixed element kind and text part.
template <int Kind, int Part> DWORD_PTR PartText(CR8EditWnd& w, const CommandArgs& a)
{
    return Answer(w.GetElementText(Kind, a.Int(1), Part));
}
template <int Kind, int Part> DWORD_PTR SetPartText(CR8EditWnd& w, const CommandArgs& a)
{
    w.SetElementText(Kind, a.Int(1), Part, a.Text(2));
    return 0;
}
template <int Kind, int Part> DWORD_PTR PartLanguage(CR8EditWnd& w, const CommandArgs& a)
{
    return Answer(w.GetElementLanguage(Kind, a.Int(1), Part));
}
template <int Kind> DWORD_PTR LockKind(CR8EditWnd& w, const CommandArgs& a)
{
    w.LockElement(a.Bool(1), Kind, a.Int(2));
    return 0;
}
template <int Kind> DWORD_PTR IsKindLocked(CR8EditWnd& w, const CommandArgs& a)
{
    return Answer(w.IsElementLock(Kind, a.Int(1)));
}

template <int Id> constexpr CommandInvoker kFixed = nullptr;
template <> constexpr CommandInvoker kFixed<144> = PartText<SFC_TRANS, SFC_TEXT_MAIN>;  // GetTransCode
template <> constexpr CommandInvoker kFixed<145> = PartText<SFC_TRANS, SFC_TEXT_NOTE>;  // GetTransNote
template <> constexpr CommandInvoker kFixed<146> = SetPartText<SFC_TRANS, SFC_TEXT_NOTE>;  // SetTransNote
template <> constexpr CommandInvoker kFixed<147> = PartText<SFC_STEP, SFC_TEXT_MAIN>;   // GetStepCode_Def
template <> constexpr CommandInvoker kFixed<148> = SetPartText<SFC_STEP, SFC_TEXT_MAIN>;   // SetStepCode_Def
template <> constexpr CommandInvoker kFixed<149> = PartText<SFC_STEP, SFC_TEXT_P1>;     // GetStepCode_P1
template <> constexpr CommandInvoker kFixed<150> = SetPartText<SFC_STEP, SFC_TEXT_P1>;     // SetStepCode_P1
template <> constexpr CommandInvoker kFixed<151> = PartText<SFC_STEP, SFC_TEXT_N>;      // GetStepCode_N
template <> constexpr CommandInvoker kFixed<152> = SetPartText<SFC_STEP, SFC_TEXT_N>;      // SetStepCode_N
template <> constexpr CommandInvoker kFixed<153> = PartText<SFC_STEP, SFC_TEXT_P0>;     // GetStepCode_P0
template <> constexpr CommandInvoker kFixed<154> = SetPartText<SFC_STEP, SFC_TEXT_P0>;     // SetStepCode_P0
template <> constexpr CommandInvoker kFixed<155> = PartText<SFC_STEP, SFC_TEXT_NOTE>;   // GetStepNote
template <> constexpr CommandInvoker kFixed<156> = SetPartText<SFC_STEP, SFC_TEXT_NOTE>;   // SetStepNote
template <> constexpr CommandInvoker kFixed<160> = LockKind<SFC_INIT_STEP>;                // LockStep
template <> constexpr CommandInvoker kFixed<161> = LockKind<SFC_TRANS>;                    // LockTrans
template <> constexpr CommandInvoker kFixed<165> = PartLanguage<SFC_STEP, SFC_TEXT_P1>; // GetStepLanguageP1
template <> constexpr CommandInvoker kFixed<166> = PartLanguage<SFC_STEP, SFC_TEXT_N>;  // GetStepLanguageN
template <> constexpr CommandInvoker kFixed<167> = PartLanguage<SFC_STEP, SFC_TEXT_P0>; // GetStepLanguageP0
template <> constexpr CommandInvoker kFixed<168> = PartLanguage<SFC_TRANS, SFC_TEXT_MAIN>; // GetTransLanguage
template <> constexpr CommandInvoker kFixed<179> = SetPartText<SFC_TRANS, SFC_TEXT_MAIN>;  // SetTransCode
template <> constexpr CommandInvoker kFixed<182> = IsKindLocked<SFC_INIT_STEP>;            // IsStepLock
template <> constexpr CommandInvoker kFixed<183> = IsKindLocked<SFC_TRANS>;                // IsTransLock
template <> constexpr CommandInvoker kFixed<382> = LockKind<SFC_MACRO>;                    // LockMacro
template <> constexpr CommandInvoker kFixed<383> = PartText<SFC_MACRO, SFC_TEXT_NOTE>;  // GetMacroNote
template <> constexpr CommandInvoker kFixed<384> = SetPartText<SFC_MACRO, SFC_TEXT_NOTE>;  // SetMacroNote
template <> constexpr CommandInvoker kFixed<433> = LockKind<SFC_NOTE>;                     // LockComment
template <> constexpr CommandInvoker kFixed<435> = SetPartText<SFC_NOTE, SFC_TEXT_NOTE>;   // SetCommentNote
template <> constexpr CommandInvoker kFixed<436> = PartText<SFC_NOTE, SFC_TEXT_NOTE>;   // GetCommentNote

// Rows whose arguments mean what the caller's argument count says.
template <int Id> constexpr CommandInvoker kByArgCount = nullptr;
template <>
constexpr CommandInvoker kByArgCount<471> = [](CR8EditWnd& w, const CommandArgs& a) -> DWORD_PTR
{ return Answer(w.CreateItem(a.As<HTREEITEM>(1), a.Int(2), r8::NameArgOfCreateItem(a))); };
template <>
constexpr CommandInvoker kByArgCount<552> = [](CR8EditWnd& w, const CommandArgs& a) -> DWORD_PTR
{
    const r8::DlgCreateVarArgs args = r8::ArgsOfDlgCreateVar(a);
    return Answer(w.DlgCreateVar(args.name, args.type));
};

// Indexed by identifier, expanded from the command list by each row's route.
#define R8_ENTRY_Plain(id, name) &Invoke<id, &CR8EditWnd::name>
#define R8_ENTRY_Base(id, name) &Invoke<id, &CR8EditWnd::name>
#define R8_ENTRY_FixedArguments(id, name) kFixed<id>
#define R8_ENTRY_ArgCountDependent(id, name) kByArgCount<id>
#define R8_ENTRY_Frame(id, name) nullptr
#define R8_DISPATCH_ROW(id, name, returnType, route, ...) R8_ENTRY_##route(id, name),
#define R8_DISPATCH_GAP(id) nullptr,

constexpr CommandInvoker kInvokers[r8::kCommandCount] = {
    R8_COMMAND_LIST(R8_DISPATCH_ROW, R8_DISPATCH_GAP)};

#undef R8_ENTRY_Plain
#undef R8_ENTRY_Base
#undef R8_ENTRY_FixedArguments
#undef R8_ENTRY_ArgCountDependent
#undef R8_ENTRY_Frame
#undef R8_DISPATCH_ROW
#undef R8_DISPATCH_GAP

// Every command of the table has its entry, and only those do (a fixed-kind
// or argument-count row without its hand-written entry is caught here).
constexpr bool EveryRowDispatches()
{
    for (int id = 0; id < r8::kCommandCount; ++id)
    {
        const r8::CommandRoute route = r8::kCommandRows[id].route;
        const bool needsEntry = route != r8::CommandRoute::None && route != r8::CommandRoute::Frame;
        if (needsEntry != (kInvokers[id] != nullptr))
            return false;
    }
    return true;
}
static_assert(EveryRowDispatches(), "a command row has no dispatch entry");

} // namespace

CommandInvoker FindCommandInvoker(int id)
{
    if (id < 0 || id >= r8::kCommandCount)
        return nullptr;
    return kInvokers[id];
}
