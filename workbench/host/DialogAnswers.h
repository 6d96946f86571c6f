// Answers for the modal dialogs an editor opens while a script runs (the
// reference dialog of EnterSelRef and SetTimer, the shared dialogs): each
// dialog that opens on the host's thread takes the next queued answer, a
// value typed into its first edit box and confirmed with OK, or a cancel.
// A dialog with no answer queued is cancelled, so a batch run never waits
// for a person.
#pragma once

#include <windows.h>

#include <cstdio>
#include <deque>
#include <string>

namespace sfchost
{

class DialogAnswers
{
public:
    explicit DialogAnswers(std::FILE* out);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    void QueueValue(const std::string& value) { queue.push_back({false, value}); }
    void QueueCancel() { queue.push_back({true, {}}); }
    std::size_t Pending() const { return queue.size(); }

private:
    struct Reply
    {
        bool cancel;
        std::string value;
    };
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    void Respond(HWND dialog);

    std::FILE* out;
    std::deque<Reply> queue;
    HHOOK hook = nullptr;
};

} // namespace sfchost
