// The date, rate and journal edits of the entry screens on Qt 6 Widgets, over the rules of
// entries/windows/SaisieEdits.h: TEditDate types a date over the template "__/__/____" and shows "00/00/0000"
// for none; TDBEditDate is the data-bound date edit that stores no date as 30/12/1899 and completes a
// two-digit year; TEditTaux a right-aligned rate with an optional empty value; TEditJournal the code/label
// list of the dossier's journals of some natures and types. RemplirListeReglements gives a list edit the
// payment modes. Main thread, dossier open for the journals.
#pragma once

#include <QLineEdit>

#include <string>

#include "entries/windows/SaisieEdits.h"
#include "foundation/KELTypes.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/EditListe.h"

namespace kel {

class TEditDate : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditDate(QWidget* Parent = nullptr);
  // The text as the edit gives it ("00/00/0000" for no date) and as it is written.
  std::string Text() const { return LireTexteEditDate(text().toStdString()); }
  void SetText(const std::string& Valeur);
  // 0 for a text that is no date.
  TDateTime Date() const { return DateEditDate(text().toStdString()); }
  void SetDate(TDateTime Valeur) { SetText(TexteDateEditDate(Valeur)); }
  // Completes the text and accepts "00/00/0000" or a date; otherwise "Date incorrecte !" and false.
  bool Valider();

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  TEtatSaisieTexte Etat() const;
  void Appliquer(const TEtatSaisieTexte& E);
};

class TDBEditDate : public TDBEdit {
  Q_OBJECT
public:
  explicit TDBEditDate(QWidget* Parent = nullptr);
  // The check before the text is written to the field: false ("Date incorrecte !") when it is no date.
  bool ValidateEdit();
  void Afficher() override;
  bool ALeFocus() const { return FALeFocus; }

protected:
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  // Before the record is saved, the date typed checked and written as on leaving the edit.
  void EcrireSaisie() override;

private:
  bool FALeFocus = false;
};

class TEditTaux : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditTaux(QWidget* Parent = nullptr);
  double Taux() const { return FTaux; }
  void SetTaux(double Valeur);
  bool VideAZero() const { return FVideAZero; }
  void SetVideAZero(bool Valeur);
  bool GestionVide = false;
  // Commits the text; a text that is no number shows "Attention: Taux incorrect !" and keeps the rate.
  bool Valider();

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  void Colorer();
  double FTaux = 0;
  bool FVideAZero = false;
};

class TEditJournal : public TEditListe {
  Q_OBJECT
public:
  explicit TEditJournal(QWidget* Owner);
  TNaturesJnl NaturesJnl = ToutesNaturesJnl;
  TTypesJnl TypesJnl = TousTypesJnl;
  // The dossier's journals of those natures and types, by code.
  void Charger() override;
};

// The eleven payment modes as the list's codes and labels.
void RemplirListeReglements(TEditListe& Liste);

}  // namespace kel
