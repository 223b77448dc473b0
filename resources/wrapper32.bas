' placeholder
