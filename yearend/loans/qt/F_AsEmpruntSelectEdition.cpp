/*
 * Asks for a currency and a subtotal kind through two pairs of radio buttons, then starts the
 * schedule print with the answers. The buttons themselves hold the state: the getters read them
 * and the setters check one of them. ImprimerTableauxAmortissement() ties it together, presetting
 * the dialog, stopping unless it is accepted, and copying both choices into the print form before
 * activating it.
 */
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "ui/qt/ElementsDialogue.h"
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"

namespace kel {

TFormAsEmpruntSelectEdition::TFormAsEmpruntSelectEdition(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsEmpruntSelectEdition");
  setWindowTitle(QString::fromUtf8("Paramètres de l'édition"));
  // Makes one titled pair of exclusive choices. A and B are references to the member pointers, so
  // the call itself fills in RadioEuros, RadioFrancs and the others.
  const auto groupe = [this](const char* Titre, QRadioButton*& A, const char* TexteA, QRadioButton*& B,
                             const char* TexteB) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    auto* boutons = new QButtonGroup(g);
    A = new QRadioButton(QString::fromUtf8(TexteA), g);
    B = new QRadioButton(QString::fromUtf8(TexteB), g);
    boutons->addButton(A);
    boutons->addButton(B);
    auto* l = new QVBoxLayout(g);
    l->addWidget(A);
    l->addWidget(B);
    return g;
  };
  auto* monnaie = groupe("Monnaie d'édition", RadioEuros, "Euros", RadioFrancs, "Francs");
  auto* sousTotal = groupe("Sous total", RadioAnneeCivile, "Par année civile", RadioExercice, "Par exercice");
  // One button of each pair starts checked, and exclusive groups keep it so; the getters rely on
  // this, since they test one button and take the other for granted.
  RadioEuros->setChecked(true);
  RadioExercice->setChecked(true);
  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler");
  auto* page = new QVBoxLayout(this);
  page->addWidget(monnaie);
  page->addWidget(sousTotal);
  page->addLayout(boutons);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

int TFormAsEmpruntSelectEdition::ShowModal() { return ExecuterModal(*this); }

char TFormAsEmpruntSelectEdition::Monnaie() const { return RadioEuros->isChecked() ? 'E' : 'F'; }

void TFormAsEmpruntSelectEdition::SetMonnaie(char Valeur) {
  (Valeur == 'E' ? RadioEuros : RadioFrancs)->setChecked(true);
}

TSousTotal TFormAsEmpruntSelectEdition::SousTotal() const {
  return RadioExercice->isChecked() ? tstExercice : tstAnneeCivile;
}

void TFormAsEmpruntSelectEdition::SetSousTotal(TSousTotal Valeur) {
  (Valeur == tstExercice ? RadioExercice : RadioAnneeCivile)->setChecked(true);
}

void ImprimerTableauxAmortissement(QWidget* Parent, const std::optional<std::string>& Numero) {
  TFormAsEmpruntSelectEdition choix(Parent);
  // Replaces the constructor's "Euros" with the dossier's currency before the user sees the
  // dialog.
  choix.SetMonnaie(MonnaieDossier());
  if (choix.ShowModal() != mrOk) return;
  TFormEditionAsEmpruntTableauAmortissement edition(Parent);
  edition.FMonnaie = choix.Monnaie();
  edition.FSousTotal = choix.SousTotal();
  // The test is whether a number was given, not whether it is empty. A single loan is printed as a
  // range whose two ends are the same number.
  if (Numero) {
    edition.ActiverEdition(*Numero, *Numero);
  } else {
    // Has to come before the next line, which passes EmpDebut and EmpFin as the range to print.
    edition.ChargerBornesEmprunts();
    edition.ActiverEdition(edition.EmpDebut, edition.EmpFin);
  }
}

}  // namespace kel
