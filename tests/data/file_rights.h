#pragma once
// While one lives, file permissions hold for this thread even when the
// tests run as root: the rights to override them are dropped from the
// thread's effective capabilities and given back at the end.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WithoutOverrideRights {
public:
    WithoutOverrideRights()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capget, &header, m_saved);
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &header, reduced);
    }
    ~WithoutOverrideRights()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    WithoutOverrideRights(const WithoutOverrideRights&) = delete;
    WithoutOverrideRights& operator=(const WithoutOverrideRights&) = delete;

private:
    __user_cap_data_struct m_saved[2] = {};
};
