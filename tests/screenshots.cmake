# Runs the screenshot tool into WORK/shots from a fresh program directory and checks that the pictures are there.
#   cmake -DTOOL=vendra_screenshots -DWORK=DIR -P screenshots.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${TOOL}" --home "${WORK}/home" --out "${WORK}/shots" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the screenshot tool ended with ${result}")
endif()
set(expected dialog-category-info.png dialog-category-info-smallest.png dialog-item-info.png
    dialog-item-info-smallest.png dialog-preferencesdialog.png dialog-transmissiondialog-smallest.png
    page-0-items-cats-1280x800.png page-8-cart-type-1280x800.png page-1-company-information-641x436.png
    page-6-paths-641x436.png window-welcome.png window-site-check.png)
foreach(name IN LISTS expected)
    if(NOT EXISTS "${WORK}/shots/${name}")
        message(FATAL_ERROR "no ${name} among the screenshots")
    endif()
endforeach()
file(GLOB shots "${WORK}/shots/*.png")
list(LENGTH shots count)
message(STATUS "${count} screenshots in ${WORK}/shots")
