// The `platform` archive gathers the platform layers; it has no code of its own.
namespace platform {
int linkAnchor = 0;
}
