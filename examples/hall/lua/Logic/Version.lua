-- The hall's script version, shown on the screen; the resource server carries newer ones.
return "1.0.0"
