// "Feuille de présence - Assemblée Générale" (TFormFeuillePresenceAG): the lines of the attendance sheet of an
// ordinary general meeting in an editable grid on TMP_PRESENCE (made again from the partner register each time),
// their totals (red where the mandates or the shares disagree), the counts of powers and postal-vote forms, the
// decision date, and the foot text with its placeholders; "&Edition" prints the sheet. The wording follows the
// dossier's legal form ("actions" or "parts"). Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdint>
#include <memory>

#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBarreMiseEnPage;
class TFormEditionFeuillePresenceAG;

class TFormFeuillePresenceAG : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormFeuillePresenceAG(QWidget* Parent = nullptr);
  ~TFormFeuillePresenceAG() override;

  // Fills TMP_PRESENCE from the partner register; true (the caller then shows the window modally).
  bool AfficherFeuille();
  int Montrer();
  TKELTable& TablePresence() { return *FTable; }
  // The print of the last "&Edition" (null before).
  TFormEditionFeuillePresenceAG* Edition() const { return FEdition.get(); }

  QTabWidget* Onglets;
  QWidget *PageAssocies, *PageTexte;
  QLineEdit *EditPouvoirs, *EditFormulaires, *EditDateDecision;
  TDBGrid* GrillePresence;
  QPushButton *BitBtnAjouter, *BitBtnSupprimer, *BitBtnInserer, *BitBtnDefaut, *BitBtnEdition, *BitBtnFermer;
  QMenu* MenuInserer;
  QLabel *LabelTitreActionnaires, *LabelTitreMandats, *LabelTitreRepresentees, *LabelTitreDetenues;
  QLabel *LabelTotalActionnaires, *LabelTotalMandats, *LabelTotalRepresentees, *LabelTotalDetenues;
  QTextEdit* RichEditPied;
  TBarreMiseEnPage* BarrePied;

  void Ajouter();
  void Supprimer();
  void TexteParDefaut();
  void Editer();
  void CalculerTotaux();
  // The text of the editor as stored (RTF), and whether it stays within the stored size.
  std::string TextePied() const;
  bool TextePiedAdmis() const;

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  // The grid's in-place editors, made after the form's controls were collected, are watched too (the decimal
  // point).
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Construire();
  void AppliquerLibelles();
  void ChargerTextePied();
  bool EnregistrerTextePied();
  // Stores a valid typed date as the decision date; the date typed, 0 when empty or not a date.
  TDateTime DateSaisie();
  bool ConfirmerFermeture();

  std::unique_ptr<TKELTable> FTable;
  TDataSource FSource;
  std::unique_ptr<TFormEditionFeuillePresenceAG> FEdition;
  int32_t FNumeroAssoc = 0;
  bool FActions = false;
  // The editor's text as loaded: a text the user left as it was is not written again.
  std::string FTextePiedLu;
};

}  // namespace kel
