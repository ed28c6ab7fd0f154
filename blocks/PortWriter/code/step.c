{
	const uint16_t portwriter_levels = (uint16_t)(/*$in("out")*/ out /**/);
	const uint8_t portwriter_port = (uint8_t)(/*$in("port")*/ port /**/);
	set_gpio_port_to_output(portwriter_port);
	gpio_port_write(portwriter_port, portwriter_levels);
}
