// The controls the form addresses by name: one list feeds the form's control
// ids and their lookup when the form is built.
#pragma once

// Each with its role. The names come from the design; the formula named
// computes the value shown.
#define DRESK_CONTROLS(C)                                                                       \
  C(Form1) /* the main window */                                                                \
  /* ---- round-conductor geometry */                                                           \
  C(Panel1) /* the round-conductor group (line types RoundCoax ... ParallelSquare) */           \
  C(Label38) /* the group title: the line type's name */                                        \
  C(Label1) /* caption of the inner dimension (diameter, rod or square width) */                \
  C(Label2) /* caption of the outer dimension (diameter or spacing) */                          \
  C(Shape1) /* cross-section drawing, outer conductor or left wire */                           \
  C(Shape2) /* cross-section drawing, inner conductor or right wire */                          \
  C(InnerValue) /* inner dimension field (LineImpedance / InnerForImpedance) */                 \
  C(OuterValue) /* outer dimension or spacing field (OuterForImpedance) */                      \
  C(ImpedanceValue) /* impedance field, ohms (LineImpedance) */                                 \
  C(Panel2) /* "compute inner" indicator */                                                     \
  C(Panel3) /* "compute outer" indicator */                                                     \
  C(Panel4) /* "compute impedance" indicator */                                                 \
  C(Panel5) /* 50 ohm preset */                                                                 \
  C(Panel6) /* 75 ohm preset */                                                                 \
  /* ---- centred strip line */                                                                 \
  C(Panel50) /* the strip-line group, in Panel1's place for LineType::StripLine */              \
  C(Panel49) /* the strip-line drawing */                                                       \
  C(HalfInnerSpacing) /* gap from the strip to each ground plane (StripSpacingForImpedance) */  \
  C(WidthValue) /* strip width field (StripWidthForImpedance) */                                \
  C(ThicknessValue) /* strip thickness field (StripThicknessForImpedance) */                    \
  C(StripLineZo) /* strip-line impedance field, ohms (StripImpedance) */                        \
  C(ErValue) /* relative permittivity field */                                                  \
  C(ErSpinButton) /* relative permittivity spin button */                                       \
  C(Panel51) /* "compute inner spacing" indicator */                                            \
  C(Panel52) /* "compute width" indicator */                                                    \
  C(Panel43) /* "compute thickness" indicator */                                                \
  C(Panel53) /* "compute impedance" indicator */                                                \
  C(Panel54) /* 50 ohm preset */                                                                \
  C(Panel55) /* 75 ohm preset */                                                                \
  /* ---- coaxial lengths (λ = c / f · VF, shown by ShowWavelength) */                          \
  C(PBNumEdit4) /* velocity factor field */                                                     \
  C(PBNumEdit5) /* frequency field, MHz */                                                      \
  C(Panel8) /* solid-dielectric preset, VF 0.67 */                                              \
  C(Panel9) /* air-dielectric preset, VF 0.98 */                                                \
  C(Panel10) /* ¼ λ read-out */                                                                 \
  C(Panel11) /* ½ λ read-out */                                                                 \
  C(Panel12) /* full λ read-out */                                                              \
  C(Panel13) /* ¾ λ read-out */                                                                 \
  C(Label14) /* caption naming the length unit */                                               \
  C(RadioGroup1) /* length unit choice, item index + 1 = LengthUnit code */                     \
  C(Label39) /* version label */                                                                \
  /* ---- fraction converter */                                                                 \
  C(RadioGroup2) /* denominator choice, 64 ... 4 */                                             \
  C(FractionValue) /* numerator field */                                                        \
  C(Panel17) /* decimal inches read-out (ConvertClick) */                                       \
  C(Panel22) /* millimetres read-out */                                                         \
  /* ---- quarter-wave transition (Z = √(Zin / N · Zout)) */                                    \
  C(ZinValue) /* input impedance of each port */                                                \
  C(ZoutValue) /* output impedance of the combiner */                                           \
  C(Panel28) /* number of ports read-out */                                                     \
  C(Panel15) /* Z required read-out (ShowZRequired) */                                          \
  /* ---- VSWR calculator (UpdateVswr) */                                                       \
  C(Panel29) /* the VSWR group */                                                               \
  C(ForwardPower) /* forward power field, W */                                                  \
  C(ReflectedPower) /* reflected power field, W */                                              \
  C(Panel30) /* VSWR read-out */                                                                \
  C(Panel31) /* return loss read-out, dB */                                                     \
  C(Panel33) /* efficiency read-out, % of the forward power delivered */                        \
  C(Panel34) /* coupler directivity read-out, dB */                                             \
  C(Panel35) /* forward power, upper bound for the directivity */                               \
  C(Panel36) /* forward power, lower bound */                                                   \
  C(Panel37) /* reflected power, upper bound */                                                 \
  C(Panel38) /* reflected power, lower bound */                                                 \
  C(Panel39) /* VSWR, upper bound */                                                            \
  C(Panel40) /* VSWR, lower bound */                                                            \
  C(Panel45) /* return loss, lower bound */                                                     \
  C(Panel46) /* return loss, upper bound */                                                     \
  /* ---- dish calculator (UpdateDishGain, UpdateDishReflection) */                             \
  C(Panel20) /* the dish group, shown in the VSWR group's place */                              \
  C(Panel24) /* frequency read-out, MHz */                                                      \
  C(Panel26) /* dish diameter read-out, m or ft */                                              \
  C(Panel21) /* dish gain read-out, dBi */                                                      \
  C(Panel27) /* dish gain read-out, dBd */                                                      \
  C(Panel23) /* focal length read-out, m or ft */                                               \
  C(Panel32) /* aperture efficiency read-out */                                                 \
  C(Panel41) /* F/D ratio read-out */                                                           \
  C(Panel42) /* feed gain read-out */                                                           \
  C(Panel25) /* metric / imperial switch */                                                     \
  C(Label36) /* caption of that switch */                                                       \
  C(Panel18) /* reflection coefficient of the vertex into the feed */                           \
  C(Panel19) /* VSWR degradation from that reflection */                                        \
  C(BitBtn2) /* close button of the dish calculator */                                          \
  /* ---- the window */                                                                         \
  C(TabSet2) /* Help, About and Exit tabs */                                                    \
  C(ColorButton4) /* resets the window to its default size */
