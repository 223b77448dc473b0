#pragma once
// The editing component's interface for filling a document that no view shows yet, from any
// thread: SCI_CREATELOADER returns one, holding one reference to its document.
//
// The component's Qt library does not install the header that declares it, so it is declared here
// as the component itself declares it, and the library's own class is the one this names: the same
// name in the global namespace, the same three functions in the same order, no destructor of its
// own, the platform's ordinary calling convention, and the component's position type (a signed
// integer as wide as a pointer) for the length. Code reaches a loader only through this class.
#include <cstddef>

// The document option (SCI_CREATELOADER's second argument) of our build of the component that
// makes the document hold bytes as they are (code page 0) from the start; the system's library
// ignores it and makes a UTF-8 document.
constexpr long kBytesAsTheyAre = 0x1000;

class ILoader {
public:
    virtual int Release() = 0;
    // 0 (SC_STATUS_OK) when all of `data` went in.
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;
};
