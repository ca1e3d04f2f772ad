// Every event handler of the main window, by name. One list feeds the
// handler numbers, the name lookup and the form's dispatch table.
#pragma once

#define DRESK_HANDLERS(H)                                                              \
  /* round-conductor panel and line-type selector */                                   \
  H(InnerValueChange) H(OuterValueChange) H(ImpedanceValueChange)                      \
  H(SpinButton1UpClick) H(SpinButton1DownClick) H(SpinButton2UpClick)                  \
  H(SpinButton2DownClick) H(SpinButton3UpClick) H(SpinButton3DownClick)                \
  H(Panel2Click) H(Panel3Click) H(Panel4Click) H(Panel5Click) H(Panel6Click)           \
  H(SpinButton14UpClick) H(SpinButton14DownClick)                                      \
  /* strip-line panel */                                                               \
  H(HalfInnerSpacingChange) H(HalfInnerSpacingEnter) H(WidthValueChange)               \
  H(WidthValueEnter) H(ThicknessValueChange) H(ThicknessValueEnter)                    \
  H(StripLineZoChange) H(StripLineZoEnter) H(ErValueChange) H(ErValueEnter)            \
  H(HalfInnerUpClick) H(HalfInnerDownClick) H(InnerWidthUpClick)                       \
  H(InnerWidthDownClick) H(SpinButton17UpClick) H(SpinButton17DownClick)               \
  H(SpinButton19UpClick) H(SpinButton19DownClick) H(ErSpinButtonUpClick)               \
  H(ErSpinButtonDownClick) H(Panel51Click) H(Panel52Click) H(Panel43Click)             \
  H(Panel53Click)                                                                      \
  /* coaxial lengths */                                                                \
  H(SpinButton4UpClick) H(SpinButton4DownClick) H(Panel8Click) H(Panel9Click)          \
  H(SpinButton5UpClick) H(SpinButton5DownClick) H(PBNumEdit4Change)                    \
  H(PBNumEdit5Change) H(RadioGroup1Click)                                              \
  /* fraction converter */                                                             \
  H(ConvertClick) H(FractionChangeUpClick) H(FractionChangeDownClick)                  \
  H(MakeInnerClick) H(MakeOuterClick)                                                  \
  /* quarter-wave transition */                                                        \
  H(ZinValueChange) H(ZoutValueChange) H(SpinButton10UpClick)                          \
  H(SpinButton10DownClick) H(Panel14Click)                                             \
  /* VSWR calculator */                                                                \
  H(ForwardPowerChange) H(ReflectedPowerChange) H(SpinButton11UpClick)                 \
  H(SpinButton11DownClick) H(SpinButton12UpClick) H(SpinButton12DownClick)             \
  H(SpinButton113UpClick) H(SpinButton113DownClick)                                    \
  /* dish */                                                                           \
  H(SpinButton6UpClick) H(SpinButton6DownClick) H(SpinButton8UpClick)                  \
  H(SpinButton8DownClick) H(SpinButton7UpClick) H(SpinButton7DownClick)                \
  H(SpinButton9UpClick) H(SpinButton9DownClick) H(Panel25Click) H(Panel44Click)        \
  H(Label48Click) H(BitBtn2Click)                                                      \
  /* shell */                                                                          \
  H(ColorButton4Click) H(TabSet2Click)

// The controls the logic addresses by name.
#define DRESK_CONTROLS(C)                                                              \
  C(Form1) C(Panel1) C(Label38) C(Label1) C(Label2) C(Shape1) C(Shape2)                \
  C(InnerValue) C(OuterValue) C(ImpedanceValue) C(Panel2) C(Panel3) C(Panel4)          \
  C(Panel5) C(Panel6) C(Panel50) C(Panel49) C(HalfInnerSpacing) C(WidthValue)          \
  C(ThicknessValue) C(StripLineZo) C(ErValue) C(ErSpinButton) C(Panel51) C(Panel52)    \
  C(Panel43) C(Panel53) C(Panel54) C(Panel55) C(PBNumEdit4) C(PBNumEdit5) C(Panel8)    \
  C(Panel9) C(Panel10) C(Panel11) C(Panel12) C(Panel13) C(Label14) C(RadioGroup1)      \
  C(Label39) C(RadioGroup2) C(FractionValue) C(Panel17) C(Panel22) C(ZinValue)         \
  C(ZoutValue) C(Panel28) C(Panel15) C(Panel29) C(ForwardPower) C(ReflectedPower)      \
  C(Panel30) C(Panel31) C(Panel33) C(Panel34) C(Panel35) C(Panel36) C(Panel37)         \
  C(Panel38) C(Panel39) C(Panel40) C(Panel45) C(Panel46) C(Panel20) C(Panel24)         \
  C(Panel26) C(Panel21) C(Panel27) C(Panel23) C(Panel32) C(Panel41) C(Panel42)         \
  C(Panel25) C(Label36) C(Panel18) C(Panel19) C(BitBtn2) C(TabSet2) C(ColorButton4)
