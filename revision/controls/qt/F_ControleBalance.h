// The balance coherence control window on Qt 6 Widgets, over revision/controls/ControleBalance.h: the rules
// reported for the open dossier's balance with their visa and note, the counts of blocking and other rules,
// the visa counter, the choice of the firm's own rules alone. LancementControle is also what the booklet chain
// and the revision screens call, shown or not. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "revision/controls/ControleBalance.h"

namespace kel {

class TFormControleBalanceDetail;

class TFormControleBalance : public QDialog {
  Q_OBJECT
public:
  explicit TFormControleBalance(QWidget* Parent = nullptr);
  ~TFormControleBalance() override;

  // Runs the rules up to DateButoire (0: the revision date). Affichage: messages, counts and the window shown
  // modally when it is not visible; otherwise only the list and the visa counters. InitCheckBox: "Afficher
  // uniquement les contrôles personnalisés", set without running its click.
  void LancementControle(TDateTime DateButoire, bool Affichage, bool InitCheckBox);
  int32_t NombreVisa() const { return FControle.NombreVisa(); }
  int32_t NombreTotalVisa() const { return FControle.NombreTotalVisa(); }

  // The current row's visa toggled (double click, or the space key which then moves to the next row).
  void BasculerVisa();
  // The note memo left: its text stored for the current rule.
  void ValiderNote();
  // "&Détail": the accounts of the current rule in the detail window.
  void AfficherDetail();
  // "&Aperçu", "&Imprimer..." (Detail false) and "Ap&erçu détail" (Detail true): the note saved, then the
  // print of the listed rules; "Aucune édition à effectuer !" when none is listed.
  void Editer(bool Detail, bool Imprimer);
  TFormControleBalanceDetail* FormDetail() const { return FDetail.get(); }

  QLabel *LabelAttention, *LabelNbr, *LabelNbVisa, *ImageCoche, *ImageStop;
  QCheckBox* CheckBoxExclureStandard;
  QTableWidget* DBGridContCoher;
  QTextEdit* DBMemoNote;
  QPushButton *BitBtnFermer, *BitBtnDetail, *BitBtnApercu, *BitBtnImprimer, *BitBtnApercuDetail;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void RemplirGrille();
  void LigneChoisie();
  void AfficherNombreVisas();
  std::string CodeCourant() const;
  std::string CodeLigne(int Ligne) const;
  // The memo's text stored for the rule of that row when it was changed.
  void ValiderNoteLigne(int Ligne);

  TControleBalance FControle;
  std::unique_ptr<TFormControleBalanceDetail> FDetail;
  bool FEnChargement = false;
};

// Fills the booklet chain's launch of the control with this window, made for the call and freed after it.
void InstallerLancementControleBalance();

}  // namespace kel
