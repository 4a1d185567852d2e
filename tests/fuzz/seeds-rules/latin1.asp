<%@ Language=VBScript %>
<html><head><title>Café du coin</title></head>
<BODY STYLE="scrollbar-face-color: <%= faceColor %>; scrollbar-track-color: #F0E68C">
<div class="menú" style='scrollbar-base-color:Peru'>Menú</div>
</BODY></html>
