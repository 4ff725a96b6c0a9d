/*
 * Records errors under the JSON pointer where they arose, and holds back link fixups and
 * required-field checks until a template is built. Each of the two is queued only while enabled.
 * Running a queue takes its entries out first.
 */
#include "engine/assets/LoadContext.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

namespace engine {

std::string LoadContext::pointer() const {
  if (path_.empty()) return "/";
  std::string p;
  for (auto& s : path_) {
    p += '/';
    // JSON pointer escaping: ~ and / inside a key.
    for (char c : s) {
      if (c == '~') p += "~0";
      else if (c == '/') p += "~1";
      else p += c;
    }
  }
  return p;
}

void LoadContext::Error(const std::string& message) {
  std::string line = file_ + ": " + pointer() + ": " + message;
  Log::Error("{}", line);
  errors_.push_back(std::move(line));
}

void LoadContext::QueueRequired(const void* object, const std::vector<FieldInfo>& fields) {
  if (!requiredEnabled_) return;
  for (const FieldInfo& f : fields)
    if (f.isSet) {
      // One entry covers the whole object. Only addresses are kept, so the object and its field
      // list must outlive CheckRequired.
      required_.push_back({file_, pointer(), object, &fields});
      return;
    }
}

void LoadContext::CheckRequired() {
  auto pending = std::move(required_);
  required_.clear();
  for (const PendingRequired& r : pending)
    for (const FieldInfo& f : *r.fields)
      if (f.isSet && !f.isSet(r.object)) {
        // The root pointer "/" is dropped, so a root field reads "/hitBox" and not "//hitBox".
        std::string line = r.file + ": " + (r.pointer == "/" ? "" : r.pointer) + "/" + f.name +
                           ": required, but not set (the component needs it)";
        Log::Error("{}", line);
        errors_.push_back(std::move(line));
      }
}

void LoadContext::AddFixup(Fixup fixup) {
  if (fixupsEnabled_) fixups_.push_back({path_, std::move(fixup)});
}

void LoadContext::RunFixups(GameObject& root) {
  // Moved out first, so a fixup that queues another does not grow the list being walked.
  auto pending = std::move(fixups_);
  fixups_.clear();
  auto saved = path_;
  for (auto& f : pending) {
    // Errors from a fixup then name the place where the link was authored.
    path_ = f.path;
    f.fn(root, *this);
  }
  path_ = saved;
}

}  // namespace engine
