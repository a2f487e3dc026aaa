// The prints of the distribution keys (see the header).
#include "accounting/analytic/EditionClesRepartition.h"

#include <array>

#include "accounting/Analytique.h"
#include "accounting/analytic/BandesAnalytiques.h"
#include "accounting/analytic/LignesRapportAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Reads the distribution keys within a range of codes and prints them either key by key or account
// by account. TableNonVide records the bounds and tells whether there are rows; the report's
// BeforePrint then reads them again with those same bounds, so TableNonVide has to come before the
// layout. The constructor builds one of two sets of bands, whose expressions read the current row
// of the shared TEtat at the moment they print. In the key by key print, a group footer can add
// the accounts linked to the key just finished.
std::vector<TLigneCleEditee> LignesClesEditees(bool ParCompte, const std::string& CRDeb, const std::string& CRFin,
                                               bool Auto) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // Both bounds are included and compared as text, so "10" comes before "9". CR_CODE carries its
  // table's name because both joined tables have a column of that name.
  const std::string bornes = "WHERE ((CLE_REPARTITION.CR_CODE >= " + v.Texte(CRDeb) +
                             ") AND (CLE_REPARTITION.CR_CODE <= " + v.Texte(CRFin) + "))" +
                             (Auto ? " AND (CR_AUTO = TRUE)" : "");
  // The inner joins are what leave out keys without lines or without accounts. In the key by key
  // query the order by CR_CODE must stay first: the print opens a new group when the code changes,
  // so the lines of a key have to follow each other.
  const std::string requete =
      ParCompte ? "SELECT CLE_REPARTITION.CR_CODE, CR_LIB, CPT_CODE, CPT_LIB, CR_AUTO FROM CLE_REPARTITION INNER JOIN "
                  "COMPTE ON CLE_REPARTITION.CR_CODE = COMPTE.CR_CODE " +
                      bornes + " ORDER BY CPT_CODE"
                : "SELECT CLE_REPARTITION.CR_CODE, CR_LIB, CR_AUTO, LR_N1, LR_N2, LR_N3, LR_REPARTITION, LR_ORDRE FROM "
                  "CLE_REPARTITION INNER JOIN LIGNE_REPARTITION ON CLE_REPARTITION.CR_CODE = LIGNE_REPARTITION.CR_CODE " +
                      bornes + " ORDER BY LIGNE_REPARTITION.CR_CODE, LR_ORDRE";
  std::vector<TLigneCleEditee> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneCleEditee l;
    l.CrCode = q->FieldByName("CR_CODE").AsString();
    l.CrLib = q->FieldByName("CR_LIB").AsString();
    l.Auto = q->FieldByName("CR_AUTO").AsBoolean();
    // Each query selects its own columns, so the fields of the other print are not asked for and
    // keep their defaults.
    if (ParCompte) {
      l.CptCode = q->FieldByName("CPT_CODE").AsString();
      l.CptLib = q->FieldByName("CPT_LIB").AsString();
    } else {
      l.N1 = q->FieldByName("LR_N1").AsString();
      l.N2 = q->FieldByName("LR_N2").AsString();
      l.N3 = q->FieldByName("LR_N3").AsString();
      l.Repartition = q->FieldByName("LR_REPARTITION").AsFloat();
    }
    lignes.push_back(std::move(l));
  }
  return lignes;
}

std::vector<std::string> ComptesLiesCle(const std::string& Cle) {
  std::vector<std::string> comptes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM CLE_REPARTITION INNER JOIN COMPTE ON CLE_REPARTITION.CR_CODE = "
                     "COMPTE.CR_CODE WHERE CLE_REPARTITION.CR_CODE = " +
                         KELValSQLJet::Instance().Texte(Cle) + " ORDER BY CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  return comptes;
}

// The test is on the exact value, so a tiny share such as 0.001 is still formatted and followed by
// " %"; an exact 0 leaves the cell blank.
std::string PourcentageCleEdite(double Valeur) {
  return Valeur == 0 ? std::string() : KELFormater::Nombre(static_cast<long double>(Valeur), ktcPourcentage) + " %";
}

// What the report's callbacks share. They hold a reference to this object, which FEtat keeps at
// one heap address for as long as the report object lives.
struct TRapportClesRepartition::TEtat : TLignesRapportAna<TLigneCleEditee> {
  bool ParCompte = false;
  std::string Bornes[2];
  bool Auto = false;
  // The key of the last detail printed: a group's footer prints once the next key's row is read.
  std::string CleImprimee;
};

TRapportClesRepartition::TRapportClesRepartition(bool ParCompte)
    : FEtat(std::make_unique<TEtat>()) {
  TEtat& s = *FEtat;
  s.ParCompte = ParCompte;
  TQuickRep& r = *FRapport;
  r.Name = "QuickRep";
  r.ReportTitle =
      ParCompte ? "Edition des clés de répartition classées par compte" : "Edition des clés de répartition";
  r.PrintIfEmpty = false;
  s.Distribuer(r);
  r.BeforePrint = [&s](TQuickRep&) {
    // The rows read again with the bounds last asked, as the key query is reopened before each layout.
    s.Lignes = LignesClesEditees(s.ParCompte, s.Bornes[0], s.Bornes[1], s.Auto);
    s.Recommencer();
  };

  TQRCustomBand& entete = r.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  entete.Height = 26;
  s.Dossier = &TitreRapportAna(entete, r.ReportTitle);
  auto colonne = [&entete](const char* Nom, double Gauche, double Largeur, const std::string& Texte) -> TQRLabel& {
    TQRLabel& l = LabelAna(entete, Nom, Gauche, 19, Largeur, Texte);
    l.Font.Style = fsGras;
    return l;
  };
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand");
  detail.Height = 5;
  // Used by both layouts: in the detail for the print by account, in the group header for the
  // print by key. It reads the row when the band prints, not when the report is built.
  auto marque = [&s] { return s.Courante.Auto ? std::string("X") : std::string(); };
  if (ParCompte) {
    colonne("QRLabelCompte", 0, 30, "Numéro de compte");
    colonne("QRLabelLibCompte", 32, 60, "Libellé du compte");
    colonne("QRLabelCle", 94, 30, "Clé de répartition");
    colonne("QRLabelLibCle", 126, 45, "Libellé de la clé");
    colonne("QRLabelAuto", 172, 18, "Automatique");
    ExprAna(detail, "QRExprCompte", 0, 30, [&s] { return s.Courante.CptCode; });
    ExprAna(detail, "QRExprLibCompte", 32, 60, [&s] { return s.Courante.CptLib; });
    ExprAna(detail, "QRExprCle", 94, 30, [&s] { return s.Courante.CrCode; });
    ExprAna(detail, "QRExprLibCle", 126, 45, [&s] { return s.Courante.CrLib; });
    ExprAna(detail, "QRExprAuto", 176, 10, marque).Alignment = taCentre;
  } else {
    colonne("QRLabelCode", 0, 22, "Code");
    colonne("QRLabelLibelle", 24, 50, "Libellé");
    colonne("QRLabelAuto", 76, 18, "Automatique");
    // This array ends with the constructor, while the header's callback runs at each layout; the
    // callback therefore holds its own std::array copy of the pointers. The lefts 96 + n * 25 give
    // 96, 121 and 146, the same as those of QRExprN1 to QRExprN3 in the detail.
    TQRLabel* niveaux[3];
    for (int n = 0; n < 3; ++n)
      niveaux[n] = &colonne(Format("QRLabelNiveau%d", n + 1).c_str(), 96 + n * 25, 24, Format("Niveau %d", n + 1));
    colonne("QRLabelRepartition", 172, 18, "Répartition").Alignment = taDroite;
    // The level titles are the dossier's level names, read at each layout.
    entete.BeforePrint = [niveaux = std::array<TQRLabel*, 3>{niveaux[0], niveaux[1], niveaux[2]}](TQRCustomBand&, bool&) {
      for (int n = 0; n < 3; ++n) niveaux[n]->Caption = LibelleNiveauAna(n + 1);
    };
    auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCle");
    // A change of this value closes the current group and opens the next, which is why the rows
    // must arrive sorted by key.
    groupe.Expression = [&s] { return s.Courante.CrCode; };
    groupe.Height = 5.5;
    ExprAna(groupe, "QRExprCode", 0, 22, [&s] { return s.Courante.CrCode; }).Font.Style = fsGras;
    ExprAna(groupe, "QRExprLibelle", 24, 50, [&s] { return s.Courante.CrLib; }).Font.Style = fsGras;
    ExprAna(groupe, "QRExprAuto", 80, 10, marque).Alignment = taCentre;
    ExprAna(detail, "QRExprN1", 96, 24, [&s] { return s.Courante.N1; });
    ExprAna(detail, "QRExprN2", 121, 24, [&s] { return s.Courante.N2; });
    ExprAna(detail, "QRExprN3", 146, 24, [&s] { return s.Courante.N3; });
    ExprAna(detail, "QRExprRepartition", 172, 18, [&s] { return PourcentageCleEdite(s.Courante.Repartition); })
        .Alignment = taDroite;
    // Recorded while Courante is still the row just printed. With rows of keys A, A, B, the footer
    // of A prints once B has been read, so taking Courante.CrCode there would list B's accounts
    // under A.
    detail.AfterPrint = [&s](TQRCustomBand&, bool) { s.CleImprimee = s.Courante.CrCode; };
    auto& basDetail = detail.Ajouter<TQRShape>("QRShapeBasDetail");
    basDetail.Shape = TQRShapeType::qrsHorLine;
    basDetail.Left = 96, basDetail.Top = 5, basDetail.Width = 94, basDetail.Height = 0.5;
    // The linked accounts under each key: "Compte(s) lié(s) - " then their codes joined by "; ".
    auto& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandComptesLies");
    groupe.FooterBand = &pied;
    // The height is decided before each printing of the footer, in the BeforePrint below.
    pied.Height = 0;
    auto& lies = pied.Ajouter<TQRExpr>("QRExprComptesLies");
    lies.Left = 0, lies.Top = 0.5, lies.Width = 190, lies.Height = 4.5, lies.Font.Taille = 8;
    lies.WordWrap = true, lies.AutoStretch = true;
    auto& regle = pied.Ajouter<TQRShape>("QRShapeComptesLies");
    regle.Shape = TQRShapeType::qrsHorLine;
    regle.Left = 0, regle.Width = 190, regle.Height = 0.5;
    // ComptesLies is read through this pointer when the bands print, so a caller can set it after
    // construction. The pointer stays good because the base class forbids copying the report.
    TRapportClesRepartition* rapport = this;
    lies.Expression = [rapport, &s] {
      if (!rapport->ComptesLies) return std::string();
      std::string codes;
      // The accounts are queried again at each evaluation. Codes 601 and 602 give "601; 602"; a
      // key without accounts gives an empty text, without the heading.
      for (const std::string& c : ComptesLiesCle(s.CleImprimee)) codes += (codes.empty() ? "" : "; ") + c;
      return codes.empty() ? std::string() : "Compte(s) lié(s) - \n" + codes;
    };
    pied.BeforePrint = [rapport, &pied, &regle, &basDetail](TQRCustomBand&, bool&) {
      // With linked accounts the footer is 14 mm high and its rule sits at 13.5, and the thin line
      // under each detail is turned off. Without them the footer takes no height, its rule is
      // disabled and the detail lines keep theirs.
      pied.Height = rapport->ComptesLies ? 9 + 5 : 0;
      regle.Top = pied.Height - 0.5;
      regle.Enabled = rapport->ComptesLies;
      basDetail.Enabled = !rapport->ComptesLies;
    };
  }
  s.Cabinet = &PiedPageAna(r);
}

TRapportClesRepartition::~TRapportClesRepartition() = default;

// The bounds are kept as well as used, since the layout's own reading takes them from FEtat.
// Calling this again with other bounds changes what the next layout prints.
bool TRapportClesRepartition::TableNonVide(const std::string& CRDeb, const std::string& CRFin, bool Auto) {
  FEtat->Bornes[0] = CRDeb;
  FEtat->Bornes[1] = CRFin;
  FEtat->Auto = Auto;
  FEtat->Lignes = LignesClesEditees(FEtat->ParCompte, CRDeb, CRFin, Auto);
  // Puts the reading position back on the first row, as an earlier layout may have left it further
  // on.
  FEtat->Suivante = 0;
  return !FEtat->Lignes.empty();
}

}  // namespace kel
