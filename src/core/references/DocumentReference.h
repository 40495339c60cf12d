#pragma once
// Anything that takes part in the calendar view: the main data file, a
// referenced data file, or a rokuyo module.

#include <string>

#include "lib/CalendarDate.h"

namespace morivo {

class TCalendarItem;

class TDocumentReference {
public:
    TDocumentReference() = default;
    TDocumentReference(const TDocumentReference&) = delete;
    TDocumentReference& operator=(const TDocumentReference&) = delete;
    virtual ~TDocumentReference();

    // The full file name; empty for a new, untitled document.
    virtual std::string GetFileName() const = 0;
    // The day memo of the date, or none.
    virtual const TCalendarItem* GetCalendarItem(TDate date) const = 0;

    // The file name without folder, for the reference list.
    const std::string& DisplayName() const { return displayName_; }

    // Takes part in the merged view.  Only the reference list switches it,
    // so that the view is rebuilt with every switch.
    bool Enabled() const { return enabled_; }

    std::string Status;  // for the reference list: the load error of a referenced file, else empty

protected:
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }

private:
    friend class TReferenceList;

    std::string displayName_;
    bool enabled_ = true;
};

}  // namespace morivo
