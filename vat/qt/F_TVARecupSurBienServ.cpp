// The deductible VAT reconciliation tab (see F_TVARecupSurBienServ.h).
#include "vat/qt/F_TVARecupSurBienServ.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/qt/F_EditionRecupTVAsurBS.h"

namespace kel {

namespace {
// Builds and fills the tab that sets the deductible VAT worked out from the accounts against the
// VAT recovered in the returns. The constructor lays out the grids and totals with helpers of the
// base class, while Seul adds the rows that have a single amount, placed in the column after the
// NbColonnesRapprochementTVA ones. AfficherFeuille records the nature of VAT, loads Rapprochement
// and then displays it; RemplirGrilles and AfficherTotaux only copy its figures. FNatureTVA, 'E'
// or 'D', decides whether the supplier block takes part.
TLabelMonnaie* Seul(QWidget* Parent, QGridLayout& Grille, int Ligne, const QString& Libelle, const char* Nom) {
  Grille.addWidget(new QLabel(Libelle, Parent), Ligne, 0);
  auto* m = new TLabelMonnaie(Parent);
  m->setObjectName(Nom);
  m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Grille.addWidget(m, Ligne, NbColonnesRapprochementTVA + 1);
  return m;
}
}  // namespace

TFrameTVARecupSurBienServ::TFrameTVARecupSurBienServ(QWidget* Parent) : TCadreRapprochementTVA(Rapprochement, false, Parent) {
  setObjectName("FrameTVARecupSurBienServ");
  QVBoxLayout* colonne = CreerZone();
  QWidget* contenu = FContenu;
  colonne->addWidget(new QLabel("Achats", contenu));
  DBGridTVA_RECUP_BIEN = AjouterGrilleComptes(*colonne, "DBGridTVA_RECUP_BIEN", "StaticTextTVA_ColDeb");
  colonne->addWidget(new QLabel("Services extérieurs", contenu));
  DBGridTVA_RECUP_SERVEXT = AjouterGrilleComptes(*colonne, "DBGridTVA_RECUP_SERVEXT", "StaticTextTVAServExt");
  // The block value ties a grid to its corrections: RemplirGrilles has to pass the same brDebut or
  // brFin for the same grid.
  DBGridRAPPROCHEMENT_TVA_DEB = AjouterGrilleCorrection(*colonne, LabelCorrDebEx, "Correction début d'exercice HT",
                                                        "DBGridRAPPROCHEMENT_TVA_DEB", "StaticTextRappTVADeb", TBlocRapprochementTVA::brDebut);
  DBGridRAPPROCHEMENT_TVA_FIN = AjouterGrilleCorrection(*colonne, LabelCorrFinEx, "Correction fin d'exercice HT",
                                                        "DBGridRAPPROCHEMENT_TVA_FIN", "StaticTextRappTVAFin", TBlocRapprochementTVA::brFin);

  auto* totaux = new QGridLayout();
  // Rows from CreerLigne take a set of amounts and their total, which Montrer fills together; rows
  // from Seul take one figure through SetMontant. The number is the row in this layout and must be
  // unique within it.
  LabelMonnaieTotal = CreerLigne(*totaux, 0, "Total base", "LabelMonnaieTotal", "LabelMonnaieTotal");
  LabelMonnaieBaseTx = CreerLigne(*totaux, 1, "TVA théoriquement déductible", "LabelMonnaieBaseTx", "LabelMonTotalBaseTx");
  LabelMonnaieRecupDecla = Seul(contenu, *totaux, 2, "TVA récupérée selon déclarations", "LabelMonnaieRecupDecla");
  LabelMonnaieRecupDecla->AffCentimes = false;
  LabelMonnaieEcartTVA = Seul(contenu, *totaux, 3, "Ecart TVA", "LabelMonnaieEcartTVA");
  colonne->addLayout(totaux);

  // These six rows have a widget of their own, so one setVisible hides them together; their row
  // numbers start again from 0.
  PanelDusFourn = new QWidget(contenu);
  PanelDusFourn->setObjectName("PanelDusFourn");
  auto* dus = new QGridLayout(PanelDusFourn);
  LabelMonnaiePNR = CreerLigne(*dus, 0, "TVA sur Prestations non règlées (+)", "LabelMonnaiePNR", "LabelMonnaieTotalPNR");
  LabelMonnaieAF = CreerLigne(*dus, 1, "TVA sur Avances aux fournisseurs (-)", "LabelMonnaieAF", "LabelMonnaieTotalAF");
  LabelMonnaieEffet = CreerLigne(*dus, 2, "Effets à payer (+)", "LabelMonnaieEffet", "LabelMonnaieTotalEffet");
  LabelMonnaieEcartTotal = Seul(PanelDusFourn, *dus, 3, "Ecart total", "LabelMonnaieEcartTotal");
  LabelMonnaieSoldeTVADed = CreerLigne(*dus, 4, "Solde TVA déductible", "LabelMonnaieSoldeTVADed", "LabelMonnaieTotalSoldeTVADed");
  LabelMonnaieEcart = Seul(PanelDusFourn, *dus, 5, "Ecart", "LabelMonnaieEcart");
  colonne->addWidget(PanelDusFourn);

  AjouterMenuAssistant(*DBGridRAPPROCHEMENT_TVA_FIN, TBlocRapprochementTVA::brFin);
  EditMonnaieExtra->SetMontant(Currency());
  TerminerZone({});
}

void TFrameTVARecupSurBienServ::AfficherFeuille(TNatureTVA Nature, bool EviterEcrInvAff, bool RecupAuto) {
  // Any nature other than ntEncaissement is treated as 'D'. This has to be set before the display,
  // since AfficherTotaux reads it.
  FNatureTVA = Nature == TNatureTVA::ntEncaissement ? 'E' : 'D';
  PanelDusFourn->setVisible(FNatureTVA == 'E');
  setWindowTitle(FNatureTVA == 'D' ? "TVA déductible sur les débits" : "TVA déductible sur les encaissements");
  RecuperationAuto = RecupAuto;
  // Loading is finished when Patienter returns, so Afficher below works on the new figures.
  Patienter("AttenteChargement", "Chargement en cours...", [&] { Rapprochement.Charger(Nature, EviterEcrInvAff); });
  // The caption is rebuilt from the fixed text on each call, so a new date replaces the old one.
  LabelCorrFinEx->setText(QString::fromStdString(Format("Correction fin d'exercice HT (%s)", DateToStr(DateRevision()))));
  Afficher();
}

// The print window gets the nature and the flag from the caller and not from this tab, whose
// loaded figures and FNatureTVA stay unchanged.
void TFrameTVARecupSurBienServ::AfficherEdition(TNatureTVA Nature, bool EviterEcrInv) {
  TFormEditionRecupTVAsurBS edition(this);
  edition.LancerEdition(diPrevu, Nature, EviterEcrInv);
}

// Both grids draw on the same reconciliation; the predicate passed decides which accounts each one
// shows.
void TFrameTVARecupSurBienServ::OuvrirTablesTemporaires() {
  RemplirGrilleComptes(*DBGridTVA_RECUP_BIEN, &TRapprochementTVADeductible::EstCompteAchats);
  RemplirGrilleComptes(*DBGridTVA_RECUP_SERVEXT, &TRapprochementTVADeductible::EstCompteServices);
}

void TFrameTVARecupSurBienServ::RemplirGrilles() {
  OuvrirTablesTemporaires();
  RemplirGrilleCorrection(*DBGridRAPPROCHEMENT_TVA_DEB, TBlocRapprochementTVA::brDebut);
  RemplirGrilleCorrection(*DBGridRAPPROCHEMENT_TVA_FIN, TBlocRapprochementTVA::brFin);
}

void TFrameTVARecupSurBienServ::AfficherTotaux() {
  TRapprochementTVADeductible& r = Rapprochement;
  Montrer(LabelMonnaieTotal, r.Base, r.TotalBase);
  Montrer(LabelMonnaieBaseTx, r.TVA, r.TotalTVA);
  LabelMonnaieRecupDecla->SetMontant(r.TVARecupereeDeclaree);
  LabelMonnaieEcartTVA->SetMontant(r.EcartTVA);
  // On debits the remaining labels sit in the hidden panel, so they are not refreshed. The test
  // must stay in step with the setVisible in AfficherFeuille, or the panel would show amounts from
  // an earlier load.
  if (FNatureTVA != 'E') return;
  // Each code links an adjustment in r.Ajustements to its row: "#F" fills the unpaid services,
  // "#G" the advances and "REAP" the bills payable.
  MontrerParCode({{"#F", &LabelMonnaiePNR}, {"#G", &LabelMonnaieAF}, {"REAP", &LabelMonnaieEffet}}, r.Ajustements, r.TotalAjustements);
  LabelMonnaieEcartTotal->SetMontant(r.EcartTotal);
  Montrer(LabelMonnaieSoldeTVADed, r.SoldeTVADed, r.TotalSoldeTVADed);
  LabelMonnaieEcart->SetMontant(r.EcartSolde);
}

}  // namespace kel
