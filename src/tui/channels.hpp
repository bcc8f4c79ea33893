// The two bounded channels over which the dashboard's tasks report to its loop: capacity 1 for
// refresh results, 4 for action outcomes. A task whose message finds the channel full waits
// for room without holding a thread; the loop takes messages without waiting.
#pragma once

#include <memory>
#include <optional>

#include <asio/experimental/concurrent_channel.hpp>

#include "tui/dashboard_messages.hpp"

namespace quarn::tui {

template <class T>
using Channel = asio::experimental::concurrent_channel<void(asio::error_code, T)>;

using RefreshChannel = Channel<RefreshMessage>;
using ActionChannel = Channel<ActionOutcome>;

inline constexpr std::size_t refresh_capacity = 1;
inline constexpr std::size_t action_capacity = 4;

// Sends the task's one message; once the loop is gone the message is dropped without a word.
template <class T>
void send_message(const std::shared_ptr<Channel<T>>& channel, T message) {
    channel->async_send(asio::error_code{}, std::move(message), [keep = channel](asio::error_code) {});
}

// At most one message, without waiting.
template <class T>
std::optional<T> try_take(Channel<T>& channel) {
    std::optional<T> taken;
    (void)channel.try_receive([&taken](asio::error_code error, T message) {
        if (!error) taken = std::move(message);
    });
    return taken;
}

}  // namespace quarn::tui
