/* The FreeType modules the page's caption needs: TrueType faces (the
   driver and the sfnt tables it reads) and the grey-level renderer. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
