#pragma once
// Where a value being read from content came from, and what went wrong with it. Every
// error names the file, the JSON pointer of the value and what was expected.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct FieldInfo;

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  std::string pointer() const;
  // "file: /pointer: message"
  void Error(const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  // Takes on another file's errors as they stand (already logged, already naming their
  // file), and its required fields still to be checked.
  void Append(const LoadContext& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    required_.insert(required_.end(), other.required_.begin(), other.required_.end());
  }
  // Takes on error lines reported before (already logged, already naming their file).
  void AppendErrors(const std::vector<std::string>& lines) { errors_.insert(errors_.end(), lines.begin(), lines.end()); }
  bool ok() const { return errors_.empty(); }

  // Pushes a JSON pointer segment for the life of the returned guard.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
    ~Scope() { ctx_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };
  Scope Push(std::string segment) { return Scope(*this, std::move(segment)); }
  Scope Push(size_t index) { return Scope(*this, std::to_string(index)); }

  // Links to objects inside a template are resolved once the whole template is built;
  // readers of such fields queue a fixup that gets the template's root object.
  using Fixup = std::function<void(GameObject& root, LoadContext& ctx)>;
  void AddFixup(Fixup fixup);
  // Runs the queued fixups against root (with the pointer each was queued at).
  void RunFixups(GameObject& root);
  bool acceptsFixups() const { return fixupsEnabled_; }
  void EnableFixups(bool on) { fixupsEnabled_ = on; }

  // Required fields are judged once the whole template is built, since an outer
  // template may still fill them in: the builder queues each object read here (with
  // this file and pointer), and CheckRequired reports the ones still empty. Off unless
  // enabled (the content check), so instantiating at run time pays nothing.
  void QueueRequired(const void* object, const std::vector<FieldInfo>& fields);
  void CheckRequired();
  bool checksRequired() const { return requiredEnabled_; }
  void EnableRequiredChecks(bool on) { requiredEnabled_ = on; }

 private:
  std::string file_;
  std::vector<std::string> path_;
  std::vector<std::string> errors_;
  struct PendingFixup {
    std::vector<std::string> path;
    Fixup fn;
  };
  std::vector<PendingFixup> fixups_;
  bool fixupsEnabled_ = false;
  struct PendingRequired {
    std::string file, pointer;
    const void* object;
    const std::vector<FieldInfo>* fields;
  };
  std::vector<PendingRequired> required_;
  bool requiredEnabled_ = false;
};

}  // namespace engine
