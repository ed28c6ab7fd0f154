/*$out("Signal_out")*/ Signal_out /**/ = (/*$in("_switch_")*/ _switch_ /**/) ? (float)(/*$in("Signal_in")*/ Signal_in /**/) : 0.0f;
