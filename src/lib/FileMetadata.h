#pragma once
// A file replaced by a new one keeps what belongs to the file, not to its
// bytes: owner and group, the mode, the ACL and the other extended
// attributes.  The new file gets them before it takes the old one's name.

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

namespace morivo {

// What of the old file's metadata the new file could not take over: a user
// who may not give a file away stays its owner, a file system may refuse an
// attribute.  A set-id bit is never kept on a file whose owner or group
// changed.
struct TLostMetadata {
    bool Owner = false;
    bool Group = false;
    bool SetIdBits = false;
    bool Acl = false;
    std::vector<std::string> Attributes;  // other extended attributes, by name

    bool Empty() const { return !Owner && !Group && !SetIdBits && !Acl && Attributes.empty(); }
};

// The words a message names the pieces with.
struct TMetadataWords {
    std::string_view Owner;
    std::string_view Group;
    std::string_view SetIdBits;
    std::string_view Acl;
    std::string_view Attribute;  // followed by the attribute's name
    std::string_view Separator;
};
inline constexpr TMetadataWords kEnglishMetadataWords{"owner", "group", "set-id bits", "ACL", "extended attribute ",
                                                      ", "};

// The lost pieces for a message: "owner, group, set-id bits, ACL, extended
// attribute user.note".
std::string LostMetadataText(const TLostMetadata& lost, const TMetadataWords& words = kEnglishMetadataWords);

// The English line for the error stream, "<path> was replaced without
// keeping its owner, group"; empty when nothing was lost.
std::string LostMetadataNote(const std::string& path, const TLostMetadata& lost);

// Gives the open new file `fd` the metadata of the old file at `oldPath`,
// whose status is `old`: owner and group where this process may set them,
// the extended attributes (the ACL among them), then the mode.  Returns
// what could not be kept.
TLostMetadata TakeOverMetadata(int fd, const std::string& oldPath, const struct stat& old);

}  // namespace morivo
