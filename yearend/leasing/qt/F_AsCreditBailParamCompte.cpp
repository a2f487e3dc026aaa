/*
 * Builds one window for two account tables, the financing type choosing both the wording and the
 * table and column that each account box edits. The boxes go into the inherited Comptes list, and
 * Valider later relies on their positions there to save them before it closes the window with
 * mrOk.
 */
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "foundation/KelMessageDlg.h"

namespace kel {

TFormAsCreditBailParamCompte::TFormAsCreditBailParamCompte(TTypeFinancement TypeFinancement, QWidget* Parent)
    : TFormParamComptesORI(Parent), FTypeFinancement(TypeFinancement) {
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  setObjectName("FormAsCreditBailParamCompte");
  setWindowTitle(QString::fromUtf8(locFi ? "Paramétrage des comptes des locations financières"
                                         : "Paramétrage des comptes des crédits-bails"));
  struct TBoite {
    const char *Titre, *CreditBail, *LocFi;
  };
  // Each row pairs a title with a column of CB_PARAM_COMPTE and one of LOC_FI_PARAM_COMPTE. The
  // row's position becomes its index in Comptes, so moving or inserting a row also shifts the
  // split into two columns and the indexes listed in Valider.
  const TBoite boites[] = {
      {locFi ? "Locations" : "Redevances de crédit-bail", "CBP_CREDIT_BAIL", "LFP_LOC_FI"},
      {"Primes d'assurances", "CBP_ASSUR", "LFP_ASSUR"},
      {"Autres éléments", "CBP_AUTRE_ELEM", "LFP_AUTRE_ELEM"},
      {"TVA sur autres biens et services", "CBP_TVA_DEDUCT", "LFP_TVA_DEDUCT"},
      {"Fournisseur", "CBP_FOUR_CB", "LFP_FOUR_LF"},
      {"Charges constatées d'avance", "CBP_CCA", "LFP_CCA"},
      {"Fournisseurs - Factures non parvenues", "CBP_FOUR_NON_PARV", "LFP_FOUR_NON_PARV"},
      {"TVA sur factures non parvenues", "CBP_TVA_NON_PARV", "LFP_TVA_NON_PARV"},
  };
  auto* gauche = new QVBoxLayout;
  auto* droite = new QVBoxLayout;
  for (const TBoite& b : boites) {
    TCompteParamORI r;
    r.Table = locFi ? "LOC_FI_PARAM_COMPTE" : "CB_PARAM_COMPTE";
    r.Colonne = locFi ? b.LocFi : b.CreditBail;
    auto* g = new TGroupBoxChoixCptORI(b.Titre, r, this);
    // The credit-bail column name identifies the row for both types, so the supplier box of a
    // "location financière" (LFP_FOUR_LF) gets the tooltip too.
    if (std::string(b.CreditBail) == "CBP_FOUR_CB")
      g->setToolTip(QString::fromUtf8("Contrepartie des écritures d'échéances"));
    (Comptes.size() < 5 ? gauche : droite)->addWidget(g);
    // The list grows only after the size test above: rows 0 to 4 go to the left column, rows 5 to
    // 7 to the right.
    Comptes.push_back(g);
  }
  gauche->addStretch();
  droite->addStretch();
  QHBoxLayout* boutons = CreerBoutons("Rétablir les comptes par défaut");
  auto* colonnes = new QHBoxLayout;
  colonnes->addLayout(gauche);
  colonnes->addLayout(droite);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(colonnes);
  principal->addLayout(boutons);
  resize(760, 460);
  ApresCreation();
}

int TFormAsCreditBailParamCompte::AfficherFeuille(TTypeFinancement TypeFinancement) {
  TFormAsCreditBailParamCompte f(TypeFinancement);
  return f.ShowModal();
}

void TFormAsCreditBailParamCompte::Valider() {
  // Charges, insurance, other elements, prepaid, invoices not received and their VAT, deductible VAT, supplier.
  for (size_t i : {0u, 1u, 2u, 5u, 6u, 7u, 3u, 4u}) Comptes[i]->Enregistrer();
  done(mrOk);
}

}  // namespace kel
