// The lists of the group's members (see EditionsGroupeIS.h).
#include "yearend/corporatetax/qt/EditionsGroupeIS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "yearend/corporatetax/group/GestSocMembres.h"

namespace kel {

namespace {

// Prints the members of a tax group, or those leaving it, for one of four list kinds. Charger
// reads the parent's identity and the members into memory, and has to run before printing. The
// report's expressions then read those fields at print time, FLigne pointing at the member being
// printed. Codes for country and legal form are turned into their labels during loading, so
// printing itself queries neither.
constexpr double LargeurGroupe = 190;

std::string LitEd(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }

// A blank code returns at once without a query, and an unknown code gives empty text, so a missing
// country never stops the edition. LibelleStatut follows the same rule.
std::string LibellePays(const std::string& Code) {
  if (Trim(Code).empty()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT EDI_LIB FROM EDI_PAYS WHERE EDI_CODE = " + LitEd(Code));
  return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
}

std::string LibelleStatut(const std::string& Code) {
  if (Trim(Code).empty()) return std::string();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT STA_LIB FROM STATUT WHERE STA_CODE = " + LitEd(Code));
  return q->Eof() ? std::string() : q->FieldByName("STA_LIB").AsString();
}

// A NULL rate prints as nothing, while a stored zero prints as "0,00 %". A rate of 95.5 becomes
// "95.50 %" and then, with the point replaced, "95,50 %".
std::string Taux(TKELQuery& Q, const char* Champ) {
  if (Q.FieldByName(Champ).IsNull()) return std::string();
  std::string t = Format("%.2f %%", Q.FieldByName(Champ).AsFloat());
  for (char& c : t)
    if (c == '.') c = ',';
  return t;
}

// The default branch carries the title of tNonSortiesNp1, so a kind added to the enum would take
// that title until it gets its own case.
const char* Titre(TEdSocMembre T) {
  switch (T) {
    case tSorties: return "Liste des sociétés qui ont cessées d'être membres du groupe au titre de l'exercice déclaré";
    case tNonSorties: return "Liste des sociétés membres du groupe au titre de l'exercice déclaré";
    case tSortiesNp1: return "Liste des sociétés qui ont cessées d'être membres du groupe au titre de l'exercice N+1";
    default: return "Liste des sociétés membres du groupe au titre de l'exercice N+1";
  }
}

// The line i (0: street) of an address block.
std::string LigneAdresse(const std::string& Voie, const std::vector<std::string>& Suite, size_t I) {
  if (I == 0) return Voie;
  return I - 1 < Suite.size() ? Suite[I - 1] : std::string();
}

}  // namespace

// Returns two to four lines. The postcode line and the country are always added, even when empty;
// only locality and complement are dropped. With neither of them, "75001" and "Paris" give "75001
// Paris" as the first line and the country as the second. With the street, the longest address
// takes five lines, which is why the report reserves five fields per address.
std::vector<std::string> LignesAdresseGroupe(const std::string& Hameau, const std::string& Cplt, const std::string& Postal,
                                             const std::string& Bureau, const std::string& Pays) {
  std::vector<std::string> l;
  if (!Trim(Hameau).empty()) l.push_back(Hameau);
  if (!Trim(Cplt).empty()) l.push_back(Cplt);
  l.push_back(Trim(Postal + " " + Bureau));
  l.push_back(Pays);
  return l;
}

TFormEditionSocMembres::TFormEditionSocMembres(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionSocMembres");
  setWindowTitle(QString::fromUtf8("Edition des sociétés membres"));
  FctCode = "QGEN";
  EnteteAuto = false;
  FRapport.Name = "QuickRepMembres";
  FRapport.ReportTitle = "Edition des sociétés membres";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FMembres.size());
  };
  // Rewinds before each run; without it a second print of the same window would start past the
  // last member and find nothing.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  // Gives the current member, or a blank one when FLigne is outside the list, so that a field
  // evaluated before the first line or after the last prints empty. The blank is static because a
  // reference to it is returned.
  const auto membre = [this]() -> const TMembreEdite& {
    static const TMembreEdite vide;
    return FLigne >= 0 && FLigne < static_cast<int>(FMembres.size()) ? FMembres[static_cast<size_t>(FLigne)] : vide;
  };
  // True for the two lists of present members, the only ones with holding rates. Evaluated at
  // print time, since FType is set by Charger after the layout is built.
  const auto liste = [this] { return FType == tNonSorties || FType == tNonSortiesNp1; };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  // The title is an expression and not a fixed label, because one window can be loaded with
  // another kind of list.
  qr::Expression(entete, "QRLabelTitre", [this] { return std::string(Titre(FType)); }, 0, 6, LargeurGroupe, taCentre, fsGras);
  qr::Libelle(entete, "QRLabelSociete", "Société du périmètre d'intégration fiscale", 0, 16, 90, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelSiege", "Adresse du principal établissement (si différente de l'adresse du siège)", 92, 16, 70, taGauche, 7,
              fsGras);
  qr::Expression(entete, "QRLabelTaux", [liste] { return liste() ? std::string("Taux de détention par la société mère") : std::string(); },
                 150, 22, 40, taGauche, fsGras);
  qr::Expression(entete, "QRLabelDirect", [liste] { return liste() ? std::string("Direct") : std::string(); }, 150, 28, 20);
  qr::Expression(entete, "QRLabelIndirect", [liste] { return liste() ? std::string("Indirect") : std::string(); }, 170, 28, 20);

  auto& mere = FRapport.AjouterBande(TQRBandType::rbTitle, "QRBandMere");
  mere.Height = 36;
  qr::Expression(mere, "QRLabelSiretMere", [this] { return "N° SIRET de la société mère  " + FSiretMere; }, 0, 0, 120, taGauche, fsGras);
  qr::Expression(mere, "QRExprNomMere", [this] { return FMere.RS; }, 0, 6, 120);
  static const char* const nomsMere[5] = {"QRExprAdrMere1", "QRExprAdrMere2", "QRExprAdrMere3", "QRExprAdrMere4", "QRExprAdrMere5"};
  // The index is captured by value: each field has to keep its own line number after the loop has
  // ended. Each field rebuilds the address lines and picks its own, which closes up the gaps.
  for (size_t i = 0; i < 5; ++i)
    qr::Expression(mere, nomsMere[i], [this, i] {
      return LigneAdresse(FMere.Voie, LignesAdresseGroupe(FMere.Hameau, FMere.Cplt, FMere.Postal, FMere.Bureau, FMere.Pays), i);
    }, 0, 11 + 5 * static_cast<double>(i), 120);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 44;
  qr::Libelle(detail, "QRLabelDenomination", "Dénomination ", 0, 1, 25);
  qr::Expression(detail, "QRExprRS", [membre] { return membre().RS; }, 26, 1, 64);
  qr::Libelle(detail, "QRLabelSiren", "SIREN ", 0, 6, 25);
  qr::Expression(detail, "QRExprSiren", [membre] { return Trim(membre().Siren + " " + membre().Nic); }, 26, 6, 64);
  qr::Libelle(detail, "QRLabelForme", "Forme juridique ", 0, 11, 25);
  qr::Expression(detail, "QRExprStatut", [membre] { return membre().Statut; }, 26, 11, 64);
  qr::Libelle(detail, "QRLabelAdresse", "Adresse ", 0, 16, 25);
  static const char* const noms[5] = {"QRExprAdr1", "QRExprAdr2", "QRExprAdr3", "QRExprAdr4", "QRExprAdr5"};
  static const char* const nomsSiege[5] = {"QRExprSiege1", "QRExprSiege2", "QRExprSiege3", "QRExprSiege4", "QRExprSiege5"};
  for (size_t i = 0; i < 5; ++i) {
    qr::Expression(detail, noms[i], [membre, i] {
      const TMembreEdite& m = membre();
      return LigneAdresse(m.Voie, LignesAdresseGroupe(m.Hameau, m.Cplt, m.Postal, m.Bureau, m.Pays), i);
    }, 26, 16 + 5 * static_cast<double>(i), 64);
    qr::Expression(detail, nomsSiege[i], [membre, i] {
      const TMembreEdite& m = membre();
      // A member without a separate establishment prints nothing in this column; the test covers
      // the six parts together, so one filled part is enough to print the address.
      if (Trim(m.VoieSiege + m.HameauSiege + m.CpltSiege + m.PostalSiege + m.BureauSiege + m.PaysSiege).empty()) return std::string();
      return LigneAdresse(m.VoieSiege, LignesAdresseGroupe(m.HameauSiege, m.CpltSiege, m.PostalSiege, m.BureauSiege, m.PaysSiege), i);
    }, 92, 16 + 5 * static_cast<double>(i), 56);
  }
  // No test on the kind of list is needed here: Charger leaves both rates empty on the lists of
  // leaving members.
  qr::Expression(detail, "QRExprTauxDirect", [membre] { return membre().TauxDirect; }, 150, 1, 20);
  qr::Expression(detail, "QRExprTauxIndirect", [membre] { return membre().TauxIndirect; }, 170, 1, 20);

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  AjouterNumeroPage(basPage, LargeurGroupe).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionSocMembres::~TFormEditionSocMembres() = default;

// Replaces the previous content, so the same window can be loaded several times. The members are
// cleared before the parent is looked up: when the parent is missing, the exception leaves an
// empty list and not the former one.
bool TFormEditionSocMembres::Charger(TEdSocMembre Type, const std::string& SocMere, bool SeuleCVAE) {
  FType = Type;
  FMembres.clear();
  {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " + LitEd(CodeCabinetEnCours()) +
                                                                           " AND DOS_CODE = " + LitEd(SocMere));
    if (d->Eof()) throw EGestion("Société mère non trouvée !");
    const auto c = [&d](const char* Champ) { return d->FieldByName(Champ).AsString(); };
    // The SIRET number is the nine-digit SIREN followed by the five-digit NIC, hence the plain
    // joining without a space.
    FSiretMere = c("DOS_SIREN") + c("DOS_NIC");
    FMere = TMembreEdite{};
    FMere.RS = Trim(c("DOS_TITRE") + " " + c("DOS_RS") + " " + c("DOS_PRENOM"));
    FMere.Voie = Trim(c("DOS_NUM_VOIE") + " " + c("DOS_NAT_VOIE"));
    FMere.Hameau = c("DOS_HAMEAU");
    FMere.Cplt = c("DOS_CPLT");
    FMere.Postal = c("DOS_POSTAL");
    FMere.Bureau = c("DOS_BUREAU");
    FMere.Pays = LibellePays(c("DOS_PAYS"));
  }
  const std::string vrai = KELValSQLJet::Instance().Booleen(true);
  // Condition for a box that is not ticked. In SQL a NULL compared with <> is not true, so without
  // the IS NULL part a member whose box was never filled would drop out of the list. The
  // parentheses keep the OR together when other conditions are joined with AND.
  const auto non = [&vrai](const char* Champ) { return std::string("(") + Champ + " IS NULL OR " + Champ + " <> " + vrai + ")"; };
  std::string filtre;
  switch (Type) {
    // The members of N are those that have not left and whose first exercise is not N+1. The list
    // for N+1 keeps the newcomers and leaves out those that left in either exercise.
    case tNonSorties: filtre = non("LSM_CESSEE_MEMBRE") + " AND " + non("LSM_PREM_EX_NP1"); break;
    case tNonSortiesNp1: filtre = non("LSM_CESSEE_MEMBRE_NP1") + " AND " + non("LSM_CESSEE_MEMBRE"); break;
    case tSorties: filtre = "LSM_CESSEE_MEMBRE = " + vrai; break;
    case tSortiesNp1: filtre = "LSM_CESSEE_MEMBRE_NP1 = " + vrai; break;
  }
  // Without SeuleCVAE, the members flagged as not integrated for tax are left out; with it they
  // are listed along with the others.
  if (!SeuleCVAE) filtre += " AND " + non("LSM_NON_INTEGRE_FISC");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM LISTE_SOCIETE_MEMBRE WHERE " + filtre + " ORDER BY LSM_CODE");
  // The rates of N and of N+1 are in separate columns; np1 chooses between them for the direct and
  // the indirect rate alike.
  const bool np1 = Type == tNonSortiesNp1, liste = Type == tNonSorties || Type == tNonSortiesNp1;
  std::vector<std::pair<std::string, std::string>> pays;
  for (; !q->Eof(); q->Next()) {
    const auto c = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    TMembreEdite m;
    m.RS = c("DOS_RS");
    m.Siren = c("DOS_SIREN");
    m.Nic = c("DOS_NIC");
    // Holds the status code for now; the last loop replaces it with its label.
    m.Statut = c("STA_CODE");
    m.Voie = Trim(c("LSM_NUM_VOIE") + " " + c("LSM_NAT_VOIE"));
    m.Hameau = c("LSM_HAMEAU");
    m.Cplt = c("LSM_CPLT");
    m.Postal = c("LSM_POSTAL");
    m.Bureau = c("LSM_BUREAU");
    m.VoieSiege = Trim(c("LSM_NUM_VOIE_SIEGE") + " " + c("LSM_NAT_VOIE_SIEGE"));
    m.HameauSiege = c("LSM_HAMEAU_SIEGE");
    m.CpltSiege = c("LSM_CPLT_SIEGE");
    m.PostalSiege = c("LSM_POSTAL_SIEGE");
    m.BureauSiege = c("LSM_BUREAU_SIEGE");
    if (liste) {
      m.TauxDirect = Taux(*q, np1 ? "LSM_TX_DET_DIR_2029BBIS" : "LSM_TX_DET_DIR_2029B");
      m.TauxIndirect = Taux(*q, np1 ? "LSM_TX_DET_IND_2029BBIS" : "LSM_TX_DET_IND_2029B");
    }
    // The country codes wait in a list parallel to FMembres: both get one entry per row, in the
    // same order, so that index i matches in the last loop.
    pays.emplace_back(c("LSM_PAYS"), c("LSM_PAYS_SIEGE"));
    FMembres.push_back(std::move(m));
  }
  // Releases the member query before the label queries of the next loop are opened.
  q.reset();
  for (size_t i = 0; i < FMembres.size(); ++i) {
    // The legal form printed is the label of the member's status.
    FMembres[i].Statut = LibelleStatut(FMembres[i].Statut);
    FMembres[i].Pays = LibellePays(pays[i].first);
    FMembres[i].PaysSiege = LibellePays(pays[i].second);
  }
  return !FMembres.empty();
}

}  // namespace kel
