// The shared parts of the corporate-tax prints (see FicheEditionDetailIS.h).
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/LigneCouranteRapport.h"
#include "reports/ui/ApercuEdition.h"
#include "ui/TAttente.h"

namespace kel {

// Prepares and prints the detail rows of the tax forms. LancerEdition reads the temporary table
// into FLignes, then the report walks them through FIndex, which Courante turns into the current
// row. For each box, DebutCase resets the sums, Cumuler adds the rows, and the footer expressions
// read the sums at print time, so the calls must come in that order. MontantNonRenseigne marks an
// empty amount throughout and must never enter a sum.
TQRLabel& AjouterBasDePageIS(TQuickRep& Rapport, int Taille) {
  auto& basPage = Rapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandBasPage");
  basPage.Height = 8;
  TQRLabel& cabinet = PlacerEditionIS<TQRLabel>(basPage, "QRLabelCabinet", 0, 2, 70, taGauche, false, Taille);
  PlacerDateHeurePage(basPage, 80, 160);
  return cabinet;
}

void RemplirTableEditionAttenteIS(int Maximum, const std::function<void(const std::function<void()>& Avancer)>& Remplir) {
  TAttente attente("AttenteEdition");
  attente.SetPosition(0);
  attente.SetValeurMax(Maximum);
  // Remplir is captured by reference, which holds because attente is local and does not outlive
  // this call.
  attente.SurTraitement = [&Remplir](TAttente* Sender) {
    Remplir([Sender] {
      if (Sender != nullptr) Sender->SetPosition(Sender->Position() + 1);
    });
  };
  attente.Executer();
}

void RemplirEnteteIS(TQRLabel* Periode, TQRLabel& Cabinet, TQRLabel& Dossier) {
  if (Periode != nullptr) Periode->Caption = LibellePeriodeTraitement();
  Cabinet.Caption = RaisonSocialeCabinet();
  Dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
}

bool LancerEditionIS(TFicheBDDEdition& Fiche, TDestinationImpression Type, bool Lignes) {
  // The last argument is false for diNeant, which lets a caller learn whether there are rows
  // without showing anything.
  return ApercuEdition(Fiche, Lignes, Type != diNeant);
}

// Zero and empty both print as blank here, whereas Montant2DetailIS prints a zero for both.
std::string MontantDetailIS(Currency M) {
  return M == MontantNonRenseigne || M == Currency() ? std::string() : KELFormater::Nombre(M, ktcMonnetaire);
}
std::string Montant2DetailIS(Currency M) { return KELFormater::Nombre(M == MontantNonRenseigne ? Currency() : M, ktcMonnetaire); }

TFicheEditionDetailIS::TFicheEditionDetailIS(QWidget* Parent, const char* Nom, const char* TitreFenetre, const char* Table,
                                             bool CodeEC)
    : TFicheBDDEdition(Parent), FTable(Table), FCodeEC(CodeEC) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(TitreFenetre));
  FctCode = "RGIS";
}

TFicheEditionDetailIS::~TFicheEditionDetailIS() = default;

const TLigneEditionDetailIS* TFicheEditionDetailIS::Courante() const { return LigneCouranteRapport(FLignes, FIndex); }

bool TFicheEditionDetailIS::LancerEdition(TDestinationImpression TypeLancement) {
  // Cleared first, so that launching the same print twice does not double the rows.
  FLignes.clear();
  AvantLecture();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // A table that does not exist counts as having no rows.
  if (KELBdd::ExisteTable(temp, FTable)) {
    // IS_CODE_EC is named only when FCodeEC is set, since a query on a table without that column
    // would fail. The same flag guards the read below.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, std::string("SELECT IS_REF, CPT_CODE, CPT_LIB, IS_LIB, ") +
                                                                  (FCodeEC ? "IS_CODE_EC, " : "") + "N, MT_SAISIE FROM " + FTable +
                                                                  " ORDER BY CODE_ED_IS");
    for (; !q->Eof(); q->Next()) {
      const auto montant = [&q](const char* Champ) {
        const TField& f = q->FieldByName(Champ);
        // Keeps a null column apart from a real zero: an entered 0 replaces the amount, a null
        // leaves it in force.
        return f.IsNull() ? MontantNonRenseigne : f.AsCurrency();
      };
      // The values are matched by position, so their order has to follow the fields of
      // TLigneEditionDetailIS.
      FLignes.push_back({q->FieldByName("IS_REF").AsString(), q->FieldByName("CPT_CODE").AsString(),
                         q->FieldByName("CPT_LIB").AsString(), q->FieldByName("IS_LIB").AsString(),
                         FCodeEC ? q->FieldByName("IS_CODE_EC").AsString() : std::string(), montant("N"), montant("MT_SAISIE")});
    }
  }
  return LancerEditionIS(*this, TypeLancement, !FLignes.empty());
}

void TFicheEditionDetailIS::ConstruireEntete(const char* NomRapport, const char* Titre, int TailleTitre, double HautPeriode,
                                             double HautDossier) {
  TQuickRep& r = FRapport;
  r.Name = NomRapport;
  r.PrintIfEmpty = false;
  r.ReportTitle = Titre;
  // FPeriode and FDossier are set further down, which is fine because the lambda runs only when
  // printing starts. FCabinet is not set in this method: the derived print must assign it before
  // then, for instance from AjouterBasDePageIS, or a null pointer is dereferenced.
  ParcourirLignesIS(r, FLignes, FIndex, [this] { RemplirEnteteIS(FPeriode, *FCabinet, *FDossier); });
  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  PlacerEditionIS<TQRLabel>(entete, "QRLabelTitre", 0, 2, 190, taCentre, true, TailleTitre).Caption = Titre;
  FPeriode = &PlacerEditionIS<TQRLabel>(entete, "QRLabelPeriode", 0, HautPeriode, 190, taCentre);
  FDossier = &PlacerEditionIS<TQRLabel>(entete, "QRLabelDossier", 0, HautDossier, 120, taGauche);
  PlacerEditionIS<TQRLabel>(entete, "QRLabelCompte", 0, 23, 25, taGauche, true).Caption = "N° Compte";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelLibelle", 27, 23, 90, taGauche, true).Caption = "Libellé";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelMontant", 130, 23, 28, taDroite, true).Caption = "Montant";
  PlacerEditionIS<TQRLabel>(entete, "QRLabelRetenu", 160, 23, 30, taDroite, true).Caption = "Montant saisi / retenu";
}

void TFicheEditionDetailIS::AjouterTotaux(TQRCustomBand& Pied, std::shared_ptr<std::string> Ref) {
  // Ref is shared with the heading: DebutCase writes the string, and the footer reads it when it
  // prints. The shared pointer keeps it alive as long as the expression.
  PlacerEditionIS<TQRExpr>(Pied, "QRExprTotal", 0, 1, 40, taGauche, true).Expression = [Ref] { return "Total " + *Ref; };
  PlacerEditionIS<TQRExpr>(Pied, "QRExprSommeN", 130, 1, 28, taDroite, true).Expression = [this] { return Montant2DetailIS(FSommeN); };
  PlacerEditionIS<TQRExpr>(Pied, "QRExprTotSaisie", 160, 1, 30, taDroite, true).Expression = [this] {
    return Montant2DetailIS(TotSaisie);
  };
}

// The sums are reset even when there is no current row; Ref then keeps its previous value.
const TLigneEditionDetailIS* TFicheEditionDetailIS::DebutCase(std::string& Ref) {
  const TLigneEditionDetailIS* l = Courante();
  TotSaisie = Currency();
  FSommeN = Currency();
  if (l != nullptr) Ref = l->IsRef;
  return l;
}

void TFicheEditionDetailIS::Cumuler(const TLigneEditionDetailIS& Ligne) {
  if (Ligne.N != MontantNonRenseigne) FSommeN += Ligne.N;
  // The entered amount replaces N in the retained total, even when it is 0. With rows N=100
  // without entry and N=50 entered as 30, FSommeN is 150 and TotSaisie 130.
  TotSaisie += Ligne.MtSaisie != MontantNonRenseigne ? Ligne.MtSaisie : (Ligne.N == MontantNonRenseigne ? Currency() : Ligne.N);
}

std::string TFicheEditionDetailIS::Retenu() const {
  const TLigneEditionDetailIS* l = Courante();
  if (l == nullptr) return std::string();
  // An entered 0 is printed as zero, to show that the amount was set aside, while a zero N without
  // entry stays blank.
  return l->MtSaisie != MontantNonRenseigne ? Montant2DetailIS(l->MtSaisie) : MontantDetailIS(l->N);
}

}  // namespace kel
