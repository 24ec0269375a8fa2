# Screen 7 played to the end with every hairstyle, once for each classic customer, at every road-script
# window size. The player has rated the game before, so the rating prompt keeps out of the way.
foreach(customer 1 2)
  add_road_script(hair_making_script_${customer} hair_making_${customer} OPTIONS --pref has_pingfen=bool:true)
endforeach()
