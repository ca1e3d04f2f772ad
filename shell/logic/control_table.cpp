// Design data of the main window: one row per control, in creation order.
// Among siblings a later row lies above an earlier one.
#include "shell/logic/control_table.h"

#include "core/form.h"

namespace dresk {

const std::vector<ControlDesign>& ControlTable() {
  static const std::vector<ControlDesign> table = {
      Row("Form1", Kind::Form).At(206, 225, kDesignClientWidth, kDesignClientHeight)
          .Text("Dresk Transmission Line Calculator").Back(Colour::clMoneyGreen),

      // Dish panel: created first so that the VSWR panel covers it.
      Row("Panel20", Kind::Panel).At(280, 159, 265, 272).Bevels(Bevel::None, Bevel::Raised).Tab(4),
      Row("Label37", Kind::Label).In("Panel20").At(1, 1, 263, 14).Text("Dish reflection  coefficient ")
          .Font(Colour::clBlue).AlignTo(Align::Center),
      Row("Label33", Kind::Label).In("Panel20").At(7, 30, 52, 14).Text("Frequency"),
      Row("Panel24", Kind::FlatText).In("Panel20").At(64, 24, 89, 25).Tab(7),
      Row("Label31", Kind::Label).In("Panel20").At(170, 40, 46, 14).Text("Dish Gain"),
      Row("Label29", Kind::Label).In("Panel20").At(8, 65, 47, 14).Text("Dish Diam"),
      Row("Panel26", Kind::ReadOut).In("Panel20").At(80, 56, 50, 25).Tab(9),
      Row("SpinButton6", Kind::SpinButton).In("Panel20").At(140, 60, 20, 25).Tab(2)
          .Spin(&TForm1::SpinButton6UpClick, &TForm1::SpinButton6DownClick),
      Row("Panel21", Kind::ReadOut).In("Panel20").At(168, 56, 50, 25).Tab(4),
      Row("Label19", Kind::Label).In("Panel20").At(227, 64, 15, 14).Text("dBi"),
      Row("label35", Kind::Label).In("Panel20").At(8, 97, 48, 14).Text("Efficiency"),
      Row("Panel32", Kind::ReadOut).In("Panel20").At(80, 90, 50, 25).Tab(13),
      Row("SpinButton8", Kind::SpinButton).In("Panel20").At(140, 90, 20, 25).Tab(6)
          .Spin(&TForm1::SpinButton8UpClick, &TForm1::SpinButton8DownClick),
      Row("Panel27", Kind::ReadOut).In("Panel20").At(167, 88, 50, 25).Tab(10),
      Row("Label28", Kind::Label).In("Panel20").At(226, 96, 19, 14).Text("dBd"),
      Row("Label30", Kind::Label).In("Panel20").At(8, 127, 40, 14).Text("Dish F/D"),
      Row("Panel41", Kind::ReadOut).In("Panel20").At(80, 120, 50, 25).Tab(14),
      Row("SpinButton7", Kind::SpinButton).In("Panel20").At(140, 120, 20, 25).Tab(3)
          .Spin(&TForm1::SpinButton7UpClick, &TForm1::SpinButton7DownClick),
      Row("Panel23", Kind::ReadOut).In("Panel20").At(168, 120, 50, 25).Tab(5),
      Row("Label34", Kind::Label).In("Panel20").At(226, 122, 28, 24).Text("Focal Length").FontSize(9)
          .Wrap(),
      Row("Label32", Kind::Label).In("Panel20").At(8, 157, 67, 14).Text("Feed Gain dBi")
          .Font(Colour::clBlue),
      // The Close button lies wholly inside the feed-gain read-out and is
      // reached by Esc, Alt+C and Label48: it lies beneath, the value shows.
      Row("BitBtn2", Kind::BitBtn).In("Panel20").At(92, 160, 29, 9).Text("&Close").Tab(12)
          .Click(&TForm1::BitBtn2Click),
      Row("Panel42", Kind::ReadOut).In("Panel20").At(80, 152, 50, 25).Font(Colour::clBlue).Tab(15),
      Row("SpinButton9", Kind::SpinButton).In("Panel20").At(140, 152, 20, 25).Tab(11)
          .Spin(&TForm1::SpinButton9UpClick, &TForm1::SpinButton9DownClick),
      Row("Panel25", Kind::Indicator).In("Panel20").At(172, 158, 12, 12).Back(Colour::clGreen)
          .Hint("Metric / Imperial", true).Tab(8).Click(&TForm1::Panel25Click),
      Row("Label36", Kind::Label).In("Panel20").At(192, 158, 25, 12).Text("Metric").FontSize(9),
      Row("Panel19", Kind::FlatText).In("Panel20").At(9, 184, 249, 20).Text("   VSWR degradation")
          .Font(Colour::clBlue).AlignTo(Align::Left).Tab(0),
      Row("Panel18", Kind::FlatText).In("Panel20").At(1, 224, 265, 20).Text("Coefficient")
          .Font(Colour::clBlue).Tab(1),
      Row("Label48", Kind::Label).In("Panel20").At(1, 257, 263, 14).Text("Esc/click ... VSWR Calculator")
          .Font(Colour::clRed).AlignTo(Align::Center).Click(&TForm1::Label48Click),

      Row("TransitionPanel", Kind::Panel).At(5, 160, 265, 65).Bevels(Bevel::Raised, Bevel::None).Tab(2),
      Row("Label22", Kind::Label).In("TransitionPanel").At(1, 1, 263, 14).Text("¼ wave transition")
          .Font(Colour::clBlue).AlignTo(Align::Center),
      Row("ZinValue", Kind::NumEdit).In("TransitionPanel").At(8, 20, 50, 22).Decimals(2)
          .AlignTo(Align::Center).Hint("Input Impedance of each Port", true).Tab(1)
          .Change(&TForm1::ZinValueChange).Enter(&TForm1::ZinValueChange),
      Row("Label18", Kind::Label).In("TransitionPanel").At(24, 45, 18, 14).Text("Z In"),
      Row("Panel28", Kind::ReadOut).In("TransitionPanel").At(64, 20, 25, 21).Text("2")
          .Hint("Number of Ports", true).Tab(5),
      Row("Label24", Kind::Label).In("TransitionPanel").At(80, 44, 25, 14).Text("Ports"),
      Row("SpinButton10", Kind::SpinButton).In("TransitionPanel").At(96, 17, 20, 28)
          .Hint("Change number of Ports", true).Tab(4)
          .Spin(&TForm1::SpinButton10UpClick, &TForm1::SpinButton10DownClick),
      Row("ZoutValue", Kind::NumEdit).In("TransitionPanel").At(128, 20, 50, 22).Decimals(1)
          .AlignTo(Align::Center).Hint("Output Impedance of combiner", true).Tab(2)
          .Change(&TForm1::ZoutValueChange).Enter(&TForm1::ZoutValueChange),
      Row("Label21", Kind::Label).In("TransitionPanel").At(142, 45, 27, 14).Text("Z Out"),
      Row("Panel15", Kind::ReadOut).In("TransitionPanel").At(184, 20, 50, 21).Text("Z")
          .Hint("Transition Impedance required", true).Tab(0),
      Row("Label23", Kind::Label).In("TransitionPanel").At(192, 45, 50, 14).Text("Z required"),
      Row("Panel14", Kind::Indicator).In("TransitionPanel").At(244, 25, 15, 15).Back(Colour::clGreen)
          .Hint("Make Impedance = Z required", true).Tab(3).Click(&TForm1::Panel14Click),

      Row("Panel1", Kind::Panel).At(5, 15, 265, 140).Bevels(Bevel::Raised, Bevel::None)
          .FontFamily("MS Sans Serif").Font(Colour::clBlack).Tab(0),
      Row("Label38", Kind::Label).In("Panel1").At(1, 1, 263, 14)
          .Text("Concentric Tube Ratio                 ")
          .Font(Colour::clBlue).AlignTo(Align::Center).VCentre(),
      Row("Shape1", Kind::Shape).In("Panel1").At(5, 5, 30, 30).Back(Colour::clMoneyGreen)
          .Figure(ShapeKind::Circle, Colour::clGray, 2),
      Row("Shape2", Kind::Shape).In("Panel1").At(15, 15, 10, 10).Back(Colour::clMoneyGreen)
          .Figure(ShapeKind::Circle, Colour::clGray, 2),
      Row("SpinButton14", Kind::SpinButton).In("Panel1").At(12, 55, 20, 30)
          .Hint("Select Tube Type", true).Tab(11)
          .Spin(&TForm1::SpinButton14UpClick, &TForm1::SpinButton14DownClick),
      Row("Label52", Kind::Label).In("Panel1").At(7, 95, 23, 24).Text("Tube Type").FontSize(9)
          .Font(Colour::clGray).AlignTo(Align::Center).Wrap(),
      Row("Label17", Kind::Label).In("Panel1").At(41, 100, 40, 24).Text(" Required Value").FontSize(9)
          .Font(Colour::clRed).AlignTo(Align::Center).Wrap(),
      Row("Panel2", Kind::Indicator).In("Panel1").At(55, 20, 15, 15).Tab(3).Click(&TForm1::Panel2Click),
      Row("Panel3", Kind::Indicator).In("Panel1").At(55, 50, 15, 15).Tab(4).Click(&TForm1::Panel3Click),
      Row("Panel4", Kind::Indicator).In("Panel1").At(55, 80, 15, 15).Tab(5).Click(&TForm1::Panel4Click),
      Row("Label1", Kind::Label).In("Panel1").At(80, 18, 69, 14).Text("Inner Diameter")
          .Font(Colour::clBlack),
      Row("Label2", Kind::Label).In("Panel1").At(80, 50, 72, 14).Text("Outer Diameter")
          .Font(Colour::clBlack),
      Row("Label3", Kind::Label).In("Panel1").At(80, 80, 52, 14).Text("Impedance").Font(Colour::clBlack),
      Row("InnerValue", Kind::NumEdit).In("Panel1").At(160, 18, 50, 22).Decimals(4)
          .Hint("Outer diameter of inner ", true).Font(Colour::clBlack).Tab(8)
          .Change(&TForm1::InnerValueChange).Enter(&TForm1::InnerValueChange),
      Row("OuterValue", Kind::NumEdit).In("Panel1").At(160, 48, 50, 22).Decimals(4)
          .Hint("Inner diameter of outer", true).Font(Colour::clBlack).Tab(9).Change(&TForm1::OuterValueChange),
      Row("ImpedanceValue", Kind::NumEdit).In("Panel1").At(160, 80, 50, 22).Decimals(2)
          .Hint("Resultant Impedance", true).Font(Colour::clBlack).Tab(10).Change(&TForm1::ImpedanceValueChange),
      Row("SpinButton1", Kind::SpinButton).In("Panel1").At(224, 18, 20, 28).Tab(0)
          .Spin(&TForm1::SpinButton1UpClick, &TForm1::SpinButton1DownClick),
      Row("SpinButton2", Kind::SpinButton).In("Panel1").At(224, 49, 20, 28).Tab(1)
          .Spin(&TForm1::SpinButton2UpClick, &TForm1::SpinButton2DownClick),
      Row("SpinButton3", Kind::SpinButton).In("Panel1").At(224, 80, 20, 28).Tab(2)
          .Spin(&TForm1::SpinButton3UpClick, &TForm1::SpinButton3DownClick),
      Row("Label15", Kind::Label).In("Panel1").At(142, 110, 27, 12).Text("Preset").FontSize(9)
          .Font(Colour::clRed),
      Row("Panel5", Kind::Indicator).In("Panel1").At(176, 110, 10, 10).Tab(6).Click(&TForm1::Panel5Click),
      Row("Label5", Kind::Label).In("Panel1").At(189, 110, 10, 12).Text("50").FontSize(9),
      Row("Panel6", Kind::Indicator).In("Panel1").At(204, 110, 10, 10).Tab(7).Click(&TForm1::Panel6Click),
      Row("Label6", Kind::Label).In("Panel1").At(224, 110, 10, 12).Text("75").FontSize(9),

      Row("Panel7", Kind::Panel).At(5, 230, 265, 201).Bevels(Bevel::Raised, Bevel::None).Tab(1),
      Row("Label51", Kind::Label).In("Panel7").At(1, 1, 263, 14).Text("Coaxial Lengths")
          .Font(Colour::clBlue).AlignTo(Align::Center),
      Row("Label7", Kind::Label).In("Panel7").At(48, 20, 73, 14).Text("Velocity Factor"),
      Row("Panel8", Kind::Indicator).In("Panel7").At(10, 40, 10, 10).Tab(1).Click(&TForm1::Panel8Click),
      Row("Label8", Kind::Label).In("Panel7").At(25, 40, 20, 12).Text("Solid").FontSize(9),
      Row("Panel9", Kind::Indicator).In("Panel7").At(10, 55, 10, 10).Tab(2).Click(&TForm1::Panel9Click),
      Row("Label9", Kind::Label).In("Panel7").At(25, 54, 11, 12).Text("Air").FontSize(9),
      Row("Label16", Kind::Label).In("Panel7").At(8, 70, 39, 12).Text("Dielectric").FontSize(9)
          .Font(Colour::clRed),
      Row("PBNumEdit4", Kind::NumEdit).In("Panel7").At(50, 42, 41, 22).Decimals(2)
          .AlignTo(Align::Center).NoSelectOnEnter().Tab(7).Change(&TForm1::PBNumEdit4Change),
      Row("SpinButton4", Kind::SpinButton).In("Panel7").At(96, 40, 20, 28).Tab(0)
          .Spin(&TForm1::SpinButton4UpClick, &TForm1::SpinButton4DownClick),
      Row("Label10", Kind::Label).In("Panel7").At(152, 20, 76, 14).Text("Frequency MHz"),
      Row("PBNumEdit5", Kind::NumEdit).In("Panel7").At(144, 40, 60, 22).Decimals(3)
          .AlignTo(Align::Center).Tab(5).Change(&TForm1::PBNumEdit5Change),
      Row("SpinButton5", Kind::SpinButton).In("Panel7").At(216, 40, 20, 28).Tab(3)
          .Spin(&TForm1::SpinButton5UpClick, &TForm1::SpinButton5DownClick),
      Row("Label14", Kind::Label).In("Panel7").At(80, 71, 107, 14).Text("Wave length in Metres")
          .AlignTo(Align::Center),
      Row("Panel10", Kind::ReadOut).In("Panel7").At(13, 90, 50, 20).Tab(4),
      Row("Panel11", Kind::ReadOut).In("Panel7").At(76, 90, 50, 20).Tab(6),
      Row("Panel13", Kind::ReadOut).In("Panel7").At(139, 90, 50, 20).Tab(10),
      Row("Panel12", Kind::ReadOut).In("Panel7").At(202, 90, 50, 20).Tab(8),
      Row("Label11", Kind::Label).In("Panel7").At(31, 115, 15, 16).Text("¼ ").FontSize(13),
      Row("Label12", Kind::Label).In("Panel7").At(100, 115, 11, 16).Text("½").FontSize(13),
      Row("Label20", Kind::Label).In("Panel7").At(160, 115, 11, 16).Text("¾").FontSize(13),
      Row("Label13", Kind::Label).In("Panel7").At(225, 115, 7, 16).Text("1").FontSize(13),
      Row("RadioGroup1", Kind::RadioGroup).In("Panel7").At(16, 128, 241, 48)
          .Items({"M", "cm", "mm", "ft", "ins"}, 2, 5).Hint("Select dimential Units", true).Tab(9)
          .Click(&TForm1::RadioGroup1Click),
      // The version label; written during the first activation.
      Row("Label39", Kind::Label).In("Panel7").At(1, 186, 263, 14).Font(Colour::clGray)
          .AlignTo(Align::Center),

      Row("Panel16", Kind::Panel).At(280, 16, 265, 139).Bevels(Bevel::Raised, Bevel::None).Tab(3),
      // Unlike the other titles this one is not full width and keeps its text left.
      Row("Label25", Kind::Label).In("Panel16").At(56, 5, 173, 14)
          .Text("Convert fractions to a decimal value")
          .Font(Colour::clBlue).VCentre(),
      Row("RadioGroup2", Kind::RadioGroup).In("Panel16").At(16, 25, 241, 35)
          .Items({"1/64", "1/32", "1/16", "1/8", "1/4"}, 2, 5).Hint("Select a Denomonator Value", true)
          .Tab(2).Click(&TForm1::ConvertClick),
      Row("FractionValue", Kind::NumEdit).In("Panel16").At(16, 72, 33, 22).Decimals(-1)
          .Hint("Numerator Value", true).Tab(3).Change(&TForm1::ConvertClick),
      Row("FractionChange", Kind::SpinButton).In("Panel16").At(56, 70, 20, 28).Tab(5)
          .Spin(&TForm1::FractionChangeUpClick, &TForm1::FractionChangeDownClick),
      Row("Panel17", Kind::ReadOut).In("Panel16").At(88, 72, 80, 21).Hint("Decimal Value", true).Tab(4),
      Row("Panel22", Kind::ReadOut).In("Panel16").At(176, 72, 80, 21).Hint("Decimal Value", true).Tab(6),
      Row("MakeInner", Kind::Indicator).In("Panel16").At(40, 108, 15, 15).Back(Colour::clGreen)
          .Hint("Transfer this value to Inner Diameter", true).Tab(0).Click(&TForm1::MakeInnerClick),
      Row("Label26", Kind::Label).In("Panel16").At(62, 110, 58, 14).Text(" Inner Value"),
      Row("MakeOuter", Kind::Indicator).In("Panel16").At(160, 108, 15, 15).Back(Colour::clGreen)
          .Hint("Transfer this value to Outer Diameter", true).Tab(1).Click(&TForm1::MakeOuterClick),
      Row("Label27", Kind::Label).In("Panel16").At(198, 110, 58, 14).Text("Outer Value"),

      Row("Panel29", Kind::Panel).At(281, 158, 265, 272).Bevels(Bevel::Raised, Bevel::None).Tab(5),
      Row("Label40", Kind::Label).In("Panel29").At(1, 1, 263, 14).Text("VSWR Calculator")
          .Font(Colour::clBlue).AlignTo(Align::Center),
      Row("Label41", Kind::Label).In("Panel29").At(7, 20, 108, 14).Text("Forward Power Watts"),
      Row("Panel36", Kind::FlatText).In("Panel29").At(15, 35, 50, 19).Hint("Minimum Error", true)
          .Font(Colour::clBlue).Tab(8),
      Row("ForwardPower", Kind::NumEdit).In("Panel29").At(100, 35, 50, 22).Decimals(2)
          .AlignTo(Align::Center).Hint("Set Forward Power", true).Tab(0).Change(&TForm1::ForwardPowerChange),
      Row("SpinButton11", Kind::SpinButton).In("Panel29").At(155, 35, 20, 28).Tab(4)
          .Spin(&TForm1::SpinButton11UpClick, &TForm1::SpinButton11DownClick),
      Row("Panel35", Kind::FlatText).In("Panel29").At(200, 35, 50, 21).Hint("Maximum Error", true)
          .Font(Colour::clBlue).Tab(7),
      Row("Label42", Kind::Label).In("Panel29").At(15, 60, 112, 14).Text("Reflected Power Watts"),
      Row("Panel38", Kind::FlatText).In("Panel29").At(15, 75, 50, 21).Hint("Minimum Error", true)
          .Font(Colour::clBlue).Tab(10),
      Row("ReflectedPower", Kind::NumEdit).In("Panel29").At(100, 75, 50, 22).Decimals(2)
          .AlignTo(Align::Center).Hint("Measured Reflected Power", true).Tab(1)
          .Change(&TForm1::ReflectedPowerChange),
      Row("SpinButton12", Kind::SpinButton).In("Panel29").At(155, 73, 20, 28).Tab(5)
          .Spin(&TForm1::SpinButton12UpClick, &TForm1::SpinButton12DownClick),
      Row("Panel37", Kind::FlatText).In("Panel29").At(200, 75, 50, 21).Hint("Maximum Error", true)
          .Font(Colour::clBlue).Tab(9),
      Row("Label43", Kind::Label).In("Panel29").At(15, 100, 32, 14).Text("VSWR"),
      Row("Panel40", Kind::FlatText).In("Panel29").At(15, 115, 58, 21).Hint("Minimum Error", true)
          .Font(Colour::clBlue).Tab(11),
      Row("Panel30", Kind::ReadOut).In("Panel29").At(100, 110, 50, 21).Hint("True Value", true).Tab(2),
      Row("Panel39", Kind::FlatText).In("Panel29").At(200, 115, 50, 21).Hint("Maximum Error", true)
          .Font(Colour::clBlue).Tab(12),
      Row("Label44", Kind::Label).In("Panel29").At(15, 135, 59, 14).Text("Return Loss"),
      Row("Panel45", Kind::FlatText).In("Panel29").At(15, 150, 50, 21).Hint("Minimum Error", true)
          .Font(Colour::clBlue).Tab(14),
      Row("Panel31", Kind::ReadOut).In("Panel29").At(100, 150, 50, 21).Hint("True Value", true).Tab(3),
      Row("Panel46", Kind::FlatText).In("Panel29").At(200, 150, 50, 21).Hint("Maximum Error", true)
          .Font(Colour::clBlue).Tab(13),
      Row("Label49", Kind::Label).In("Panel29").At(7, 177, 87, 14).Text("Coupler Directivity")
          .Font(Colour::clBlack),
      Row("Label47", Kind::Label).In("Panel29").At(110, 176, 48, 14).Text("Efficiency"),
      Row("Panel34", Kind::FlatText).In("Panel29").At(13, 199, 30, 21)
          .Hint("Directivity (dB) = Isolation (dB) - Coupling (db)", true).Font(Colour::clBlack).Tab(16),
      // The handler names carry a doubled 1; the handlers are declared under them.
      Row("SpinButton13", Kind::SpinButton).In("Panel29").At(50, 195, 20, 28)
          .Hint("Set Coupler Directivity", true).Tab(15)
          .Spin(&TForm1::SpinButton113UpClick, &TForm1::SpinButton113DownClick),
      Row("Panel33", Kind::ReadOut).In("Panel29").At(100, 200, 50, 21).Tab(6),
      Row("Panel44", Kind::Indicator).In("Panel29").At(53, 231, 12, 12).Back(Colour::clGreen)
          .Hint("Click to select Dish Reflection Coefficient", true).Tab(17).Click(&TForm1::Panel44Click),
      Row("Label53", Kind::Label).In("Panel29").At(79, 231, 130, 14).Text(" Dish Reflection Coefficient")
          .Font(Colour::clGreen),
      Row("Label45", Kind::Label).In("Panel29").At(1, 257, 263, 14)
          .Text("          Directivity  Introduced Error  ... (max/min)").Font(Colour::clBlue),

      // Strip line panel: covers Panel1 while the strip line type is chosen.
      Row("Panel50", Kind::Panel).At(5, 15, 265, 140).Bevels(Bevel::Raised, Bevel::None)
          .FontFamily("MS Sans Serif").Font(Colour::clBlack).Hidden().Tab(6),
      Row("Label62", Kind::Label).In("Panel50").At(1, 1, 263, 14)
          .Text("  Centered Strip Line                ")
          .Font(Colour::clBlue).AlignTo(Align::Center).VCentre(),
      Row("SpinButton18", Kind::SpinButton).In("Panel50").At(12, 55, 20, 30)
          .Hint("Select Tube Type", true).Tab(9)
          .Spin(&TForm1::SpinButton14UpClick, &TForm1::SpinButton14DownClick),
      Row("Panel49", Kind::Panel).In("Panel50").At(4, 8, 45, 38).Bevels(Bevel::None, Bevel::None)
          .Font(Colour::clBlack).Hidden().Tab(10),
      Row("Panel57", Kind::FlatText).In("Panel49").At(5, 0, 30, 5).Back(Colour::clGray).Tab(0),
      Row("Panel58", Kind::FlatText).In("Panel49").At(5, 30, 30, 5).Back(Colour::clGray).Tab(1),
      Row("Panel59", Kind::FlatText).In("Panel49").At(9, 16, 18, 5).Back(Colour::clGray).Tab(2),
      Row("Label64", Kind::Label).In("Panel49").At(32, 5, 8, 12).Text("Is").FontSize(9),
      Row("Label54", Kind::Label).In("Panel49").At(32, 20, 8, 12).Text("Is").FontSize(9),
      Row("Label66", Kind::Label).In("Panel49").At(12, 4, 6, 12).Text("w").FontSize(9),
      Row("Label65", Kind::Label).In("Panel49").At(2, 11, 3, 12).Text("t").FontSize(9),
      Row("Label63", Kind::Label).In("Panel50").At(11, 85, 23, 24).Text("Tube Type").FontSize(9)
          .Font(Colour::clGray).AlignTo(Align::Center).Wrap(),
      Row("Label50", Kind::Label).In("Panel50").At(45, 90, 10, 14).Text("Er")
          .Hint("Relative Permittivity", false).Font(Colour::clBlack),
      Row("ErSpinButton", Kind::SpinButton).In("Panel50").At(20, 110, 15, 25)
          .Hint("Relative Permittivity", false).Tab(16)
          .Spin(&TForm1::ErSpinButtonUpClick, &TForm1::ErSpinButtonDownClick),
      Row("ErValue", Kind::NumEdit).In("Panel50").At(33, 113, 25, 20).Decimals(1)
          .Hint("Relative Permittivity", true).FontSize(9).Font(Colour::clBlack).Tab(17)
          .Change(&TForm1::ErValueChange).Enter(&TForm1::ErValueEnter),
      Row("Label61", Kind::Label).In("Panel50").At(58, 110, 40, 24).Text(" Required Value").FontSize(9)
          .Font(Colour::clRed).AlignTo(Align::Center).Wrap(),
      Row("Panel51", Kind::Indicator).In("Panel50").At(65, 18, 15, 15).Tab(3).Click(&TForm1::Panel51Click),
      Row("Panel52", Kind::Indicator).In("Panel50").At(65, 40, 15, 15).Tab(4).Click(&TForm1::Panel52Click),
      Row("Panel43", Kind::Indicator).In("Panel50").At(65, 62, 15, 15).Tab(11).Click(&TForm1::Panel43Click),
      Row("Panel53", Kind::Indicator).In("Panel50").At(65, 85, 15, 15).Tab(5).Click(&TForm1::Panel53Click),
      Row("Label55", Kind::Label).In("Panel50").At(85, 18, 60, 12).Text("Inner Spacing.").FontSize(9)
          .Font(Colour::clBlack),
      Row("Label56", Kind::Label).In("Panel50").At(85, 35, 65, 24).Text("Width of center  conductor.")
          .FontSize(9).Font(Colour::clBlack).Wrap(),
      Row("Label46", Kind::Label).In("Panel50").At(85, 60, 75, 24).Text("Center conductor thickness.")
          .FontSize(9).Font(Colour::clBlack).Wrap(),
      Row("Label57", Kind::Label).In("Panel50").At(85, 85, 49, 12).Text("Impedance.").FontSize(9)
          .Font(Colour::clBlack),
      Row("HalfInnerSpacing", Kind::NumEdit).In("Panel50").At(160, 15, 50, 22).Decimals(4)
          .Hint("inner spacing", true).Font(Colour::clBlack).Tab(8)
          .Change(&TForm1::HalfInnerSpacingChange).Enter(&TForm1::HalfInnerSpacingEnter),
      Row("WidthValue", Kind::NumEdit).In("Panel50").At(160, 38, 50, 22).Decimals(4)
          .Hint("width of center conductor", true).Font(Colour::clBlack).Tab(12)
          .Change(&TForm1::WidthValueChange).Enter(&TForm1::WidthValueEnter),
      Row("ThicknessValue", Kind::NumEdit).In("Panel50").At(160, 62, 49, 22).Decimals(4)
          .Hint("thickness of center conductor", true).Font(Colour::clBlack).Tab(13)
          .Change(&TForm1::ThicknessValueChange).Enter(&TForm1::ThicknessValueEnter),
      Row("StripLineZo", Kind::NumEdit).In("Panel50").At(160, 85, 50, 22).Decimals(1)
          .Hint("Impedance", true).Font(Colour::clBlack).Tab(14)
          .Change(&TForm1::StripLineZoChange).Enter(&TForm1::StripLineZoEnter),
      Row("HalfInner", Kind::SpinButton).In("Panel50").At(224, 16, 15, 25).Tab(0)
          .Spin(&TForm1::HalfInnerUpClick, &TForm1::HalfInnerDownClick),
      Row("InnerWidth", Kind::SpinButton).In("Panel50").At(224, 40, 15, 25).Tab(1)
          .Spin(&TForm1::InnerWidthUpClick, &TForm1::InnerWidthDownClick),
      Row("SpinButton17", Kind::SpinButton).In("Panel50").At(224, 64, 15, 25).Tab(2)
          .Spin(&TForm1::SpinButton17UpClick, &TForm1::SpinButton17DownClick),
      Row("SpinButton19", Kind::SpinButton).In("Panel50").At(224, 88, 15, 25).Tab(15)
          .Spin(&TForm1::SpinButton19UpClick, &TForm1::SpinButton19DownClick),
      Row("Label67", Kind::Label).In("Panel50").At(248, 21, 8, 12).Text("Is").FontSize(9),
      Row("Label68", Kind::Label).In("Panel50").At(248, 42, 6, 12).Text("w").FontSize(9),
      Row("Label69", Kind::Label).In("Panel50").At(248, 65, 3, 12).Text("t").FontSize(9),
      Row("Label60", Kind::Label).In("Panel50").At(142, 115, 27, 12).Text("Preset").FontSize(9)
          .Font(Colour::clRed),
      // The presets run the round-conductor panel's handlers, which paint both panels.
      Row("Panel54", Kind::Indicator).In("Panel50").At(176, 115, 10, 10).Tab(6).Click(&TForm1::Panel5Click),
      Row("Label58", Kind::Label).In("Panel50").At(189, 115, 10, 11).Text("50").FontFamily("Small Fonts")
          .FontSize(9),
      Row("Panel55", Kind::Indicator).In("Panel50").At(204, 115, 10, 10).Tab(7).Click(&TForm1::Panel6Click),
      Row("Label59", Kind::Label).In("Panel50").At(224, 115, 10, 11).Text("75").FontFamily("Small Fonts")
          .FontSize(9),

      // Its top 6 pixels lie above the client area on purpose.
      Row("TabSet2", Kind::TabSet).At(422, -6, 120, 21).Items({"Help", "About", "Exit"}, -1, 1)
          .Click(&TForm1::TabSet2Click),
      Row("ColorButton4", Kind::ColorButton).At(530, 3, 10, 10).Back(Colour::clMoneyGreen)
          .Hint("Reset Screen size to default", true).Tab(7).Click(&TForm1::ColorButton4Click),
  };
  return table;
}

}  // namespace dresk
