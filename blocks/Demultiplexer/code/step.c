{
	const uint32_t demultiplexer_select = (uint32_t)(/*$in("select")*/ select /**/);
	/*$type("in") demultiplexer_in = ($in("in"));**/
	/*$type("default") demultiplexer_default = ($in("default"));**/
	/*$out("out0")*/ out0 /**/ = demultiplexer_select == 0U ? demultiplexer_in : demultiplexer_default;
	/*$out("out1")*/ out1 /**/ = demultiplexer_select == 1U ? demultiplexer_in : demultiplexer_default;
	/*$out("out2")*/ out2 /**/ = demultiplexer_select == 2U ? demultiplexer_in : demultiplexer_default;
	/*$out("out3")*/ out3 /**/ = demultiplexer_select == 3U ? demultiplexer_in : demultiplexer_default;
}
