/* The plain C entry point for a native host (a phone app's native layer).
 *
 * A host registers its activity once (TesselHost_SetActivity) and from then on the game calls it
 * by method name on the game's main thread. The host delivers its text commands with
 * TesselHost_DeliverMessage and reports rewarded event ids with TesselHost_ReportEvent, from any
 * thread; both are queued and handled on the main thread between frames.
 *
 * Callback contract: `call` runs the named method with the arguments and answers through the
 * opaque `answer` handle, with at most one of TesselHost_AnswerInt, TesselHost_AnswerText or
 * TesselHost_AnswerError (no answer call means "nothing"). The handle and every pointer passed
 * to `call` are valid only during that call; the game copies what it is given. `call` must not
 * throw or unwind into the game. docs/host-boundary.md has the method list.
 */
#ifndef TESSEL_HOST_H
#define TESSEL_HOST_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum TesselHostValueKind {
    TESSEL_HOST_BOOL = 0,   /* intValue is 0 or 1 */
    TESSEL_HOST_INT = 1,    /* intValue */
    TESSEL_HOST_DOUBLE = 2, /* doubleValue */
    TESSEL_HOST_TEXT = 3    /* text and textLength: UTF-8, not NUL-terminated */
} TesselHostValueKind;

typedef struct TesselHostValue {
    int kind; /* TesselHostValueKind */
    int32_t intValue;
    double doubleValue;
    const char* text;
    size_t textLength;
} TesselHostValue;

/* The game's answer slot of one call; owned by the game. */
typedef struct TesselHostAnswer TesselHostAnswer;

typedef void (*TesselHostCallFn)(void* user, const char* method, const TesselHostValue* args, size_t argCount,
                                 TesselHostAnswer* answer);
typedef void (*TesselHostReleaseFn)(void* user);

typedef struct TesselHostActivity {
    void* user;                  /* handed back to every callback */
    TesselHostCallFn call;       /* required */
    TesselHostReleaseFn release; /* optional: the game no longer uses `user` */
} TesselHostActivity;

/* Registers the activity (copied); NULL unregisters it. Returns 0, or -1 when `call` is missing. */
int TesselHost_SetActivity(const TesselHostActivity* activity);

/* Queues a host message of `length` bytes (it may hold several lines). Returns 0; -1 for a null
 * text with a non-zero length; -2 when the message is dropped: longer than 65536 bytes, or the
 * game's inbox is full (256 messages or 1 MiB waiting). Drops are counted and logged as one
 * warning a second at most. */
int TesselHost_DeliverMessage(const char* text, size_t length);

/* Queues a host report that the event `eventId` happened (a reward was earned). Same results. */
int TesselHost_ReportEvent(const char* eventId, size_t length);

/* Answers of a call, for use inside `call` only. */
void TesselHost_AnswerInt(TesselHostAnswer* answer, int32_t value);
void TesselHost_AnswerText(TesselHostAnswer* answer, const char* text, size_t length);
void TesselHost_AnswerError(TesselHostAnswer* answer, const char* message, size_t length);

#ifdef __cplusplus
}
#endif

#endif
