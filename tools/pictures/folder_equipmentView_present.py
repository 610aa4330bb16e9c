"""equipmentView, the reveal screen's part: its confirm button."""
import style as S

FOLDER = "equipmentView"


def pictures():
    return {"sureBtn": S.button(250, 96, "收下", "green")}
