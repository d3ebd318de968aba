-- The hall's script version, shown on the screen; this one comes from the resource server.
return "1.0.1"
