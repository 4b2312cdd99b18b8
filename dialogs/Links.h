#pragma once

// The addresses the dialogs link to, kept together so that a packager can
// point them elsewhere.
namespace Links {

// The credit line of the About dialog and the page it links to.
const char *const authorsCredit = "The lumora authors";
const char *const authorsPage = "https://example.org/lumora/authors";

// The web page of the shader the animation is based on.
const char *const shaderPage = "https://example.org/lumora/shader";

// The recommended tune: the web page of a music video.
const char *const tunePage = "https://example.org/lumora/tune";

} // namespace Links
