// Values of a window's controls kept per window class in the table INFOS_FENETRE of a database (so that
// they follow the dossier), and three window services: bring a window to the front, move the focus to the
// next control, measure the taskbar; and the placement of a window over the whole screen of the active one.
//
// A window's class is the class name of the control's top-level window (without namespace). Its parameters
// are stored in IF_INFO as the comma text of "name=value" items with every "," turned into ";"; IF_INFO_SUPP
// is read and written back unchanged. Main thread only.
#pragma once

#include <QRect>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace kel {

class KELInfosFenetre {
public:
  KELInfosFenetre() = delete;

  // Stores one named value for the window's class; nothing is written when the text does not change.
  // EKELException when the database has no INFOS_FENETRE table (code 1) or without a window (code 0).
  static void SauverValeurParam(const std::string& Base, QWidget* Fenetre, const std::string& Parametre,
                                const std::string& Valeur);
  // True and the value when the window's class has that parameter; Valeur untouched otherwise.
  static bool RecupererValeurParam(const std::string& Base, QWidget* Fenetre, const std::string& Parametre,
                                   std::string& Valeur);
  // The control's value (an edit's text, a check box's "True"/"False") under its name, for its window.
  static void SauverValeurControle(const std::string& Base, QWidget* Controle);
  static void SauverValeursControles(const std::string& Base, const std::vector<QWidget*>& Controles);
  // Gives the control its stored value when there is one.
  static bool RestaurerValeurControle(const std::string& Base, QWidget* Controle);
  static bool RestaurerValeursControles(const std::string& Base, const std::vector<QWidget*>& Controles);

  // Moves the focus to the next (or previous) focusable control of the window in tab order, wrapping round;
  // the control that received it, or null.
  static QWidget* FocaliserSuivant(QWidget* Form, bool GoForward);
  // The height of the taskbar of the primary screen: the band the screen keeps out of its available area,
  // 30 for a band on a side, -1 without any.
  static int ObtenirHauteurBarreDeTache();
  // The same from a screen's geometry and available geometry.
  static int HauteurBarreDeTache(const QRect& Ecran, const QRect& Disponible);
  static void ActiverFenetre(QWidget* Form);

  // The comma text of the items and back (see the file comment), as IF_INFO holds it.
  static std::string InfoDepuisListe(const std::vector<std::string>& Elements);
  static std::vector<std::string> ListeDepuisInfo(const std::string& Info);
};

struct TFormMultiEcrans {
  bool Valorise = false;
  int DefaultMonitor = 0;  // primary 1, main form 2, active form 3
  int Left = 0, Height = 0, Top = 0, Width = 0;
};

class TKelMultiEcrans {
public:
  TKelMultiEcrans() = delete;
  // Places the form over the screen of the active window (else of the main form, else the primary screen),
  // its height shortened by the taskbar's.
  static TFormMultiEcrans GererAffichageMultiEcrans(QWidget* Form);
  // The program's main form (none at start): the program's main window registers itself.
  static void DefinirFormePrincipale(QWidget* Forme);
  static QWidget* FormePrincipale();
};

}  // namespace kel
