<!-- BEGIN header -->
<html dir="{S_CONTENT_DIRECTION}">
<head>
<meta http-equiv="Content-Type" content="text/html; charset={S_CONTENT_ENCODING}">
<title>{SITENAME} :: {PAGE_TITLE}</title>
<style type="text/css">
<!--
BODY {
	SCROLLBAR-FACE-COLOR: #DEE3E7;
	SCROLLBAR-HIGHLIGHT-COLOR: #FFFFFF;
	SCROLLBAR-SHADOW-COLOR: #DEE3E7;
	SCROLLBAR-3DLIGHT-COLOR: {T_TR_COLOR3};
	SCROLLBAR-ARROW-COLOR: #006699;
	SCROLLBAR-TRACK-COLOR: #EFEFEF;
	/* SCROLLBAR-DARKSHADOW-COLOR: #98AAB1; */
	SCROLLBAR-DARKSHADOW-COLOR: #98AAB1
}
TEXTAREA, .post { scrollbar-face-color: <?=ALTBG1?>; scrollbar-track-color: inherit }
-->
</style>
</head>
<body bgcolor="{T_BODY_BGCOLOR}" text="{T_BODY_TEXT}">
