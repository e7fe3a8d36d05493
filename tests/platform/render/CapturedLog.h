/*
 * Collects log messages for a test by registering a memory appender on construction and removing
 * it on destruction.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Logging.h"
#include "platform/log/MemoryAppender.h"

namespace render::testing {

// Every message logged while it lives.
class CapturedLog {
  public:
    CapturedLog() { logging::AddAppender(appender_); }
    // A copy would share the appender, and whichever was destroyed first would unregister it for
    // both.
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { logging::RemoveAppender(appender_); }

    std::vector<std::string> Lines() const { return appender_->Lines(); }
    // The lines, each ended by a newline.
    std::string Text() const {
        // One string lets a test search the messages without knowing their number or order.
        std::string all;
        for (const std::string& line : appender_->Lines()) {
            all += line + "\n";
        }
        return all;
    }

  private:
    std::shared_ptr<logging::MemoryAppender> appender_ = std::make_shared<logging::MemoryAppender>();
};

}  // namespace render::testing
