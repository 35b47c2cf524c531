# The item download flow (flow layer) and its dialog (UI layer), added once those targets exist.
if(TARGET kelvo_flow)
    target_sources(kelvo_flow PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/ItemDownloadFlow.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ItemDownloadView.h
    )
endif()
if(TARGET kelvo_ui)
    target_sources(kelvo_ui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/CItemBatchDlg.cpp
    )
endif()
