/*
 * Builds against the installed recio header alone and ends at once; the preprocessor check refuses
 * an all-dialects build without RECIO_CONSUMER_SETTING.
 */
#include "recio/recio.hpp"

#if defined(RECIO_CONSUMER_ALL_DIALECTS) && !defined(RECIO_CONSUMER_SETTING)
#error "a build in another dialect lacks the deliverable's definitions"
#endif

namespace {
void main_program() { recio::end_program(); }
}  // namespace

int main(int argc, char** argv) { return recio::run_program(argc, argv, main_program); }
