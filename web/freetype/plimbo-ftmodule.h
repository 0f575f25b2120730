/* The FreeType modules the browser build keeps: the game's one font is TrueType (glyph
   outlines, drawn smooth, or in one colour where asked, with the auto-hinter where the font
   has no hints of its own), so the drivers of the other formats (Type 1, CFF, CID, PFR,
   Type 42, Windows, PCF and BDF fonts, with their helpers) and the distance-field and SVG
   renderers are left out. FreeType includes this list more than once, as its own. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
