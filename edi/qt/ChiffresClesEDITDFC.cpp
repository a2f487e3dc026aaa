/*
 * Builds a two-column grid of labels and amounts once, then refills it on each Calculer from the
 * figures the run computes. The frame holds the run by reference, so the run must outlive it.
 * Formula errors go through a replaceable static handler before the new figures are shown.
 */
#include "edi/qt/ChiffresClesEDITDFC.h"

#include <QGridLayout>

#include "ui/qt/TFormErreurs.h"

namespace kel {

std::function<void(const TStringList&)> TCadreChiffresClesTDFC::AfficherErreurs = [](const TStringList& Erreurs) {
  TFormErreurs f;
  for (const std::string& l : Erreurs) f.Liste().Ajouter(l);
  f.SetBoutonContinuer(false);
  f.AfficherFeuille();
};

TCadreChiffresClesTDFC::TCadreChiffresClesTDFC(TGenerationTDFC& Generation, QWidget* Parent)
    : QGroupBox(QString::fromUtf8(" Chiffres clés "), Parent), G(Generation) {
  auto* grille = new QGridLayout(this);
  int ligne = 0;
  // Each call takes the next grid row, through the captured counter. A label's address is passed
  // only for the two rows that Calculer may hide.
  auto montant = [&](const char* Libelle, QLabel** Etiquette) {
    auto* l = new QLabel(QString::fromUtf8(Libelle), this);
    if (Etiquette) *Etiquette = l;
    auto* m = new TLabelMonnaie(this);
    m->setMinimumWidth(110);
    grille->addWidget(l, ligne, 0);
    grille->addWidget(m, ligne, 1);
    ++ligne;
    return m;
  };
  MontantCA = montant("Chiffre d'affaires", nullptr);
  MontantBilan = montant("Total du bilan", &LabelBilan);
  MontantResultat = montant("Résultat comptable", &LabelResultat);
  MontantResultatFiscal = montant("Résultat fiscal", nullptr);
  MontantCharges = montant("Total charges", nullptr);
  MontantProduits = montant("Total produits", nullptr);
}

void TCadreChiffresClesTDFC::Calculer() {
  const TChiffresClesTDFC c = G.CalculerChiffresCles(true);
  if (!c.Erreurs.empty()) AfficherErreurs(c.Erreurs);
  // A missing figure sets the amount to zero and then blanks the text, so it can't be mistaken for
  // a computed zero and no earlier amount lingers.
  auto montrer = [](TLabelMonnaie* L, const std::optional<Currency>& V) {
    L->SetMontant(V.value_or(Currency()));
    if (!V) L->setText(QString());
  };
  montrer(MontantCA, c.ChiffreAffaires);
  montrer(MontantBilan, c.TotalBilan);
  montrer(MontantResultat, c.ResultatComptable);
  montrer(MontantResultatFiscal, c.ResultatFiscal);
  montrer(MontantCharges, c.TotalCharges);
  montrer(MontantProduits, c.TotalProduits);
  LabelBilan->setVisible(c.BilanVisible);
  MontantBilan->setVisible(c.BilanVisible);
  LabelResultat->setVisible(c.ResultatComptableVisible);
  MontantResultat->setVisible(c.ResultatComptableVisible);
}

}  // namespace kel
