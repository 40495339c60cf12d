#pragma once
// A referenced file that is missing or failed to load.  It keeps its place
// (and its line in the reference list) so that the user sees why it shows
// nothing, and contributes nothing to the merged view.

#include <string>

#include "core/references/DocumentReference.h"

namespace morivo {

class TInaccessibleReference : public TDocumentReference {
public:
    static constexpr const char* kDefaultStatus = "見つかりません";

    // The display name is the file name part of the path.
    explicit TInaccessibleReference(std::string fileName, std::string status = kDefaultStatus);

    std::string GetFileName() const override { return fileName_; }
    const TCalendarItem* GetCalendarItem(TDate) const override { return nullptr; }

private:
    std::string fileName_;
};

}  // namespace morivo
