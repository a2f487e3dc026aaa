// The commands of the tax forms' detail tables (see U_RecupDetails.h).
#include "booklet/engine/U_RecupDetails.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "booklet/FichierDetail.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

using plaquette::Joindre;

namespace fs = std::filesystem;

namespace {

// An amount as the detail files hold it: the local decimal comma, two decimals.
std::string Montant(Currency C) { return FloatToStrFixe(C.EnDouble(), 2); }

// The semicolon separates the fields of a detail row, so one inside a label would shift the
// amounts after it into the wrong columns.
std::string SansPointVirgule(const std::string& Texte) { return StringReplace(Texte, ";", " ", rfReplaceAll); }

// An empty root is passed over, as it would match every code. Root "671" accepts "671" and "67120"
// but not "67".
bool CommencePar(const std::string& Code, const std::vector<std::string>& Racines) {
  for (const std::string& r : Racines)
    if (!r.empty() && Code.compare(0, r.size(), r) == 0) return true;
  return false;
}

// Zero stands for no date here; the recoveries pass it for a null column, which then gives an
// empty field.
std::string DateCourteOuVide(TDateTime D) { return D > 0 ? DateToStr(D) : std::string(); }

}  // namespace

// ---- The dossier's copy of a template ---------------------------------------------------------------------------

std::string CheminDetailDossier(const std::string& Modele, int32_t Millesime) {
  return KELFichier::TrouverSansCasse(Joindre(RepDossierCompta(), Modele + "_" + std::to_string(Millesime) + ".det"));
}

// The personal template carries no year and wins over the delivered one of the year. DernierEssai
// is set only when there is no personal template, so that callers can name the delivered path in
// their message; an empty result means neither exists.
std::string CheminModeleDetail(const std::string& Modele, int32_t Millesime, std::string& DernierEssai) {
  const std::string perso = KELFichier::TrouverSansCasse(Joindre(DataModuleBDDPlaq().RepertoirePlaquettePerso(), Modele + ".det"));
  if (KELFichier::Existe(perso)) return perso;
  DernierEssai = KELFichier::TrouverSansCasse(
      Joindre(Joindre(ParametrageCommun().RepEtat, std::to_string(Millesime)), Modele + ".det"));
  return KELFichier::Existe(DernierEssai) ? DernierEssai : std::string();
}

// The dossier's file is rebuilt from the template on each run: the rows are added after the
// template's own and replace whatever the dossier's copy held, so repeating a recovery does not
// double them.
void EcrireDetailDepuisModele(const std::string& Modele, int32_t Millesime, const std::vector<std::string>& Lignes,
                              const std::string& MessageAbsent) {
  std::string essai;
  const std::string modele = CheminModeleDetail(Modele, Millesime, essai);
  if (modele.empty()) throw EGestion(MessageAbsent);
  TFichierDetail fichier = LireFichierDetail(modele);
  fichier.Lignes.insert(fichier.Lignes.end(), Lignes.begin(), Lignes.end());
  const std::string dossier = CheminDetailDossier(Modele, Millesime);
  std::error_code ec;
  // The error code is ignored on purpose of flow: if the folder could not be made, the write below
  // fails and gives the message.
  fs::create_directories(fs::path(dossier).parent_path(), ec);
  try {
    EcrireFichierDetail(dossier, fichier);
  } catch (const EGestion&) {
    throw EGestion(Format("Impossible de créer le fichier \"%s\" !", dossier));
  }
}

// ---- Ledger recoveries ----------------------------------------------------------------------------------------------

std::vector<TRecup2053::TLigneLue> TRecup2053::LireLignes(const TPlage& Plage) const {
  const KELValSQL& val = KELValSQLJet::Instance();
  // The entry holds year and month and its line the day, so the full date has to be put together
  // in the query before it can be compared.
  const std::string date = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  const std::string de = val.Texte(Plage.De), a = val.Texte(Plage.A);
  // The bounds compare as text, De included and A excluded, on the account code or on
  // CPT_ASSIMILE. The left join keeps lines whose account has no COMPTE row. Ordering by account
  // first is what lets TRecup2053Soldes total neighbouring lines.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE, COMPTE.CPT_ASSIMILE, COMPTE.CPT_LIB, LIGNE_ECRITURE.LE_LIB, "
      "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV FROM (LIGNE_ECRITURE INNER JOIN ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) LEFT JOIN COMPTE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE "
      "WHERE (" + date + " >= " + val.LaDate(DebutExercice()) + ") AND (" + date + " <= " + val.LaDate(DateFin) +
          ") AND (((LIGNE_ECRITURE.CPT_CODE >= " + de + ") AND (LIGNE_ECRITURE.CPT_CODE < " + a +
          ")) OR ((COMPTE.CPT_ASSIMILE >= " + de + ") AND (COMPTE.CPT_ASSIMILE < " + a +
          "))) ORDER BY LIGNE_ECRITURE.CPT_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
          "LIGNE_ECRITURE.LE_CODE");
  std::vector<TLigneLue> lignes;
  for (; !q->Eof(); q->Next()) {
    TLigneLue l;
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    // The query's range is only a coarse cut; the roots decide. Between "671" and "6877" an
    // account "6741" is read but has no root in TRecup2053Detail, so it is dropped, unless its
    // CPT_ASSIMILE matches one.
    if (!CommencePar(l.Compte, Plage.Racines) && !CommencePar(q->FieldByName("CPT_ASSIMILE").AsString(), Plage.Racines))
      continue;
    l.Libelle = SansPointVirgule(q->FieldByName("LE_LIB").AsString());
    l.LibelleCompte = SansPointVirgule(q->FieldByName("CPT_LIB").AsString());
    l.Debit = q->FieldByName("LE_DEB_PIV").AsCurrency();
    l.Credit = q->FieldByName("LE_CRE_PIV").AsCurrency();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// The steps are fixed here and the subclasses supply the model name, the ranges and the row
// format. Millesime and DateFin must be set before any range is read, because LireLignes uses
// DateFin as its upper date.
void TRecup2053::Executer() {
  const TEditeurDetail& editeur = EditeurDetail();
  Millesime = editeur.FMillesime;
  // Without an end date in the editor the whole exercise is read.
  DateFin = editeur.FDateFin > 0 ? editeur.FDateFin : FinExercice();
  // The template first: without one the dossier's file is not touched.
  const std::string absent = Format("Etat \"%s\": Fichier non trouvé !", NomModele());
  std::string essai;
  if (CheminModeleDetail(NomModele(), Millesime, essai).empty()) throw EGestion(absent);
  std::vector<std::string> lignes;
  for (const TPlage& p : Plages()) AjouterLignes(p, lignes);
  EcrireDetailDepuisModele(NomModele(), Millesime, lignes, absent);
}

// The charges come first and the products second, which is also their order in the file. The last
// field of a range is Produit, which picks the amount column and the sign. Account 687 is split
// into its sub-accounts, so a line on "687" alone matches no root.
std::vector<TRecup2053::TPlage> TRecup2053Detail::Plages() const {
  return {{"671", "6877", {"671", "672", "673", "675", "678", "6871", "6872", "6873", "6874", "6875", "6876"}, false},
          {"771", "797", {"771", "772", "773", "775", "777", "778", "787", "797"}, true}};
}

// One row per ledger line: label, charge amount, product amount, with "0,00" in the column that
// does not apply.
void TRecup2053Detail::AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) {
  for (const TLigneLue& l : LireLignes(Plage)) {
    if (Plage.Produit) {
      // The natural side counts positive and the opposite side negative: a product credited 100
      // gives 100,00, one debited 40 gives -40,00. When both sides are filled, the credit alone is
      // used.
      const Currency m = l.Credit != Currency() ? l.Credit : -l.Debit;
      Lignes.push_back(l.Libelle + ";0,00;" + Montant(m) + ";");
    } else {
      const Currency m = l.Debit != Currency() ? l.Debit : -l.Credit;
      Lignes.push_back(l.Libelle + ";" + Montant(m) + ";0,00;");
    }
  }
}

// One row per account instead of one per line. Debits of 300 and 200 with a credit of 50 on a
// charge account give 450,00 in the first amount column. An account whose lines cancel out still
// gets its row, at zero.
void TRecup2053Soldes::AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) {
  const std::vector<TLigneLue> lues = LireLignes(Plage);
  for (size_t i = 0; i < lues.size();) {
    Currency debit, credit;
    size_t j = i;
    // Relies on the lines of an account being adjacent. The first pass compares line i with
    // itself, so j ends at least one further and the outer loop advances.
    for (; j < lues.size() && lues[j].Compte == lues[i].Compte; ++j) {
      debit += lues[j].Debit;
      credit += lues[j].Credit;
    }
    const std::string libelle = lues[i].Compte + " - " + lues[i].LibelleCompte;
    Lignes.push_back(Plage.Produit ? libelle + ";0,00;" + Montant(credit - debit) + ";"
                                   : libelle + ";" + Montant(debit - credit) + ";0,00;");
    i = j;
  }
}

// These rows have a single amount column, so Plage.Produit plays no part; Sens() of the subclass
// chooses the side and the sign.
void TRecup2035A::AjouterLignes(const TPlage& Plage, std::vector<std::string>& Lignes) {
  for (const TLigneLue& l : LireLignes(Plage)) {
    Currency m;
    switch (Sens()) {
      case sCredit: m = l.Credit != Currency() ? l.Credit : -l.Debit; break;
      case sDebit: m = l.Debit != Currency() ? l.Debit : -l.Credit; break;
      // Differs from sDebit only when both sides are filled: debit 100 and credit 20 give -20 here
      // and 100 under sDebit.
      case sDebitSansCredit: m = l.Credit == Currency() ? l.Debit : -l.Credit; break;
    }
    Lignes.push_back(l.Compte + " - " + l.Libelle + ";" + Montant(m) + ";");
  }
}

// The range is wide and the gaps in the root list matter: "775" is read but not kept. Only "7912"
// is listed under 791, while "7910" belongs to TRecup2035BDet1.
std::vector<TRecup2053::TPlage> TRecup2035ADet1::Plages() const {
  return {{"74", "799", {"74",  "751", "752", "753", "754", "755", "756", "758", "771", "772", "773",
                         "774", "776", "777", "778", "779", "781", "782", "783", "784", "785", "787",
                         "788", "789", "7912", "792", "793", "794", "795", "797", "798", "799"},
           true}};
}

// Accounts in 675 and 678 lie within the range but have no root, so they are left out; "6788" is
// picked up by TRecup2035BDet2.
std::vector<TRecup2053::TPlage> TRecup2035ADet2::Plages() const {
  return {{"654", "699", {"670", "671", "672", "673", "674", "676", "677", "654", "6817", "6872", "688",
                          "689", "690", "691", "692", "693", "694", "696", "697", "698", "699"},
           false}};
}

// Two distant roots share one range, so everything between them, "7912" for instance, is read and
// then dropped by the root test.
std::vector<TRecup2053::TPlage> TRecup2035BDet1::Plages() const { return {{"7910", "802", {"7910", "801"}, true}}; }

// Same principle over a wider span: the query also returns the product accounts of class 7, and
// the three roots discard them.
std::vector<TRecup2053::TPlage> TRecup2035BDet2::Plages() const {
  return {{"6489", "806", {"6489", "6788", "805"}, false}};
}

// ---- Accrual recoveries --------------------------------------------------------------------------------------------

void TRecupAnnexeORI::Executer() {
  // The rows come from the revision base, so its connection is checked before anything else.
  if (!DataModuleBDDGuideRev().DatabaseD_REVISION().Connected())
    throw EGestion("Récupération impossible. DAZ non installés !");
  // Param is expected as year, semicolon, period end date. Without a semicolon the whole text is
  // tried as the year, FPeriode stays at -1 and the run is refused below.
  const size_t pv = Param.find(';');
  if (!TryStrToInt(Trim(Param.substr(0, pv)), FMillesime)) FMillesime = 0;
  FPeriode = -1;
  if (pv != std::string::npos && TryStrToDate(Trim(Param.substr(pv + 1)), DateFinPeriode)) {
    int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
    DecodeDate(DateFinPeriode, a, m, j);
    DecodeDate(FinExercice(), af, mf, jf);
    // Period 0 stands for the one ending in the month the exercise ends; any other takes its month
    // number. With an exercise ending on 31/12/2024, 31/12/2024 gives 0 and 30/06/2024 gives 6.
    FPeriode = a == af && m == mf ? 0 : m;
  }
  if (FMillesime == 0 || FPeriode == -1) throw EGestion("Paramètre de millésime ou de période incorrecte !");
  std::string essai;
  // Has to run before the message is built, since this call fills the path the message names.
  const bool modele = !CheminModeleDetail(NomModele(), FMillesime, essai).empty();
  const std::string absent = Format("Etat \"%s\": Fichier \"%s\" non trouvé !", NomModele(), essai);
  if (!modele) throw EGestion(absent);
  // The CAO_NP1 rows are used only when the revision date is past the exercise and is exactly the
  // period's end date. In every other case the remaining rows are read, a null flag counting as
  // false.
  const bool suivante = DateRevision() > FinExercice() && DateRevision() == DateFinPeriode;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CAO_LIB, CAO_MT, CPT_CODE, CAO_DATE_DEB, CAO_DATE_FIN FROM CENTRAL_ANNEXE_ORI "
                              "WHERE (CAO_ANNEXE = %d) AND %s ORDER BY CODE_ORI",
                              static_cast<int>(TypeAnnexe()),
                              suivante ? "(CAO_NP1 = TRUE)" : "((CAO_NP1 = FALSE) OR (CAO_NP1 IS NULL))"));
  std::vector<std::string> lignes;
  for (; !q->Eof(); q->Next()) {
    // A null date becomes 0, which the row builders turn into an empty field.
    const auto date = [&](const char* Champ) { return q->FieldByName(Champ).IsNull() ? 0.0 : q->FieldByName(Champ).AsDateTime(); };
    const std::string ligne = Ligne(SansPointVirgule(q->FieldByName("CAO_LIB").AsString()), q->FieldByName("CPT_CODE").AsString(),
                                    q->FieldByName("CAO_MT").AsCurrency(), date("CAO_DATE_DEB"), date("CAO_DATE_FIN"));
    // An empty text is the subclass's way of refusing a row, as when the account falls in no
    // column.
    if (!ligne.empty()) lignes.push_back(ligne);
  }
  // The query is released before the files are read and written.
  q.reset();
  EcrireDetailDepuisModele(NomModele(), FMillesime, lignes, absent);
}

// The account and the dates are not used, and the text always holds its semicolon, so no row is
// refused.
std::string TRecupAnnexeCAP_PAR::Ligne(const std::string& Libelle, const std::string&, Currency Montant_,
                                       TDateTime, TDateTime) const {
  return Libelle + ";" + Montant(Montant_);
}

namespace {

// The row of a prepaid item: its amount in the column its account falls in (index 0, 1 or 2), "0" in the
// other two; empty for an account of none.
std::string LigneConstateeAvance(const std::string& Libelle, int Colonne, Currency M, TDateTime Debut, TDateTime Fin) {
  // Gives the empty text that TRecupAnnexeORI::Executer skips.
  if (Colonne < 0) return std::string();
  std::string l = Libelle + ";" + DateCourteOuVide(Debut) + ";" + DateCourteOuVide(Fin);
  // All three fields are written so that the columns stay aligned: 250 in column 1 ends the row
  // with ";0;250,00;0".
  for (int c = 0; c < 3; ++c) l += ";" + (c == Colonne ? Montant(M) : std::string("0"));
  return l;
}

}  // namespace

// The column follows from the first four characters: "4866" gives 1, "48670" gives 2, "4861" gives
// 0. A bare "486" is also 0, through the length test. Any other account keeps -1 and gets no row.
std::string TRecupAnnexeCCA::Ligne(const std::string& Libelle, const std::string& Compte, Currency M, TDateTime Debut,
                                   TDateTime Fin) const {
  const std::string r3 = Compte.substr(0, 3), r4 = Compte.substr(0, 4);
  int colonne = -1;
  if (r4 == "4866")
    colonne = 1;
  else if (r4 >= "4867" && r4 <= "4869")
    colonne = 2;
  else if (r3 == "486" && (r4.size() < 4 || r4 <= "4865"))
    colonne = 0;
  return LigneConstateeAvance(Libelle, colonne, M, Debut, Fin);
}

// Works as TRecupAnnexeCCA::Ligne does with 487 in place of 486, except that accounts beginning
// with "194" also go to column 0.
std::string TRecupAnnexePCA::Ligne(const std::string& Libelle, const std::string& Compte, Currency M, TDateTime Debut,
                                   TDateTime Fin) const {
  const std::string r3 = Compte.substr(0, 3), r4 = Compte.substr(0, 4);
  int colonne = -1;
  if (r4 == "4876")
    colonne = 1;
  else if (r4 >= "4877" && r4 <= "4879")
    colonne = 2;
  else if ((r3 == "487" && (r4.size() < 4 || r4 <= "4875")) || r3 == "194")
    colonne = 0;
  return LigneConstateeAvance(Libelle, colonne, M, Debut, Fin);
}

// ---- Validations ---------------------------------------------------------------------------------------------------

void TCalculDetailPointDet::Executer() {
  // Reads the dossier's own copy, not the template; without that file the total is left as it
  // stands.
  const std::string fichier = CheminDetailDossier(NomFichier(), EditeurDetail().FMillesime);
  if (!KELFichier::Existe(fichier)) return;
  const TFichierDetail detail = LireFichierDetail(fichier);
  // Starts at 1, so the row at index 0 does not enter the total.
  for (size_t i = 1; i < detail.Lignes.size(); ++i) {
    std::vector<std::string> valeurs;
    size_t debut = 0;
    // Empty fields are kept, which preserves the positions; the text after the last semicolon is
    // added below, even when empty.
    for (size_t p; (p = detail.Lignes[i].find(';', debut)) != std::string::npos; debut = p + 1)
      valeurs.push_back(detail.Lignes[i].substr(debut, p - debut));
    valeurs.push_back(detail.Lignes[i].substr(debut));
    // The amounts are read at indexes 6 to 8, so a shorter row cannot be computed and is passed
    // over.
    if (valeurs.size() < 9) continue;
    try {
      const Currency a = MontantDetail(valeurs[6]), b = MontantDetail(valeurs[7]), c = MontantDetail(valeurs[8]);
      if (c == Currency()) continue;
      // Difference of the first two amounts times the third as a percentage: 1000, 200 and 6 add
      // 48. Each row is converted to Currency before it is added, and the sum builds on what
      // FTotMt already holds.
      FTotMt += Currency::DepuisDouble((a - b).EnDouble() * c.EnDouble() / 100);
    } catch (const EGestion&) {
      // A row whose values are no amounts adds nothing; the others are still totalled.
    }
  }
}

// ---- Registration ----------------------------------------------------------------------------------------------

void EnregistrerCommandesPlaquette() {
  const auto enregistrer = []<typename T>(const char* Nom, T*) {
    if (!TExecuter::EstEnregistree(Nom)) TExecuter::Enregistrer<T>(Nom);
  };
  enregistrer("TRecupAnnexeCCA", static_cast<TRecupAnnexeCCA*>(nullptr));
  enregistrer("TRecupAnnexePCA", static_cast<TRecupAnnexePCA*>(nullptr));
  enregistrer("TRecupAnnexeCAP", static_cast<TRecupAnnexeCAP*>(nullptr));
  enregistrer("TRecupAnnexePAR", static_cast<TRecupAnnexePAR*>(nullptr));
  enregistrer("TRecup2053Detail", static_cast<TRecup2053Detail*>(nullptr));
  enregistrer("TRecup2053Soldes", static_cast<TRecup2053Soldes*>(nullptr));
  enregistrer("TValid2079CICE1", static_cast<TValid2079CICE1*>(nullptr));
  enregistrer("TValid2079CICE2", static_cast<TValid2079CICE2*>(nullptr));
  enregistrer("TValid2079CICE3", static_cast<TValid2079CICE3*>(nullptr));
  enregistrer("TValid2079CICE4", static_cast<TValid2079CICE4*>(nullptr));
  enregistrer("TRecup2035ADet1", static_cast<TRecup2035ADet1*>(nullptr));
  enregistrer("TRecup2035ADet2", static_cast<TRecup2035ADet2*>(nullptr));
  enregistrer("TRecup2035BDet1", static_cast<TRecup2035BDet1*>(nullptr));
  enregistrer("TRecup2035BDet2", static_cast<TRecup2035BDet2*>(nullptr));
  enregistrer("TValid2079CIOP1", static_cast<TValid2079CIOP1*>(nullptr));
  enregistrer("TValid2079CIOP2", static_cast<TValid2079CIOP2*>(nullptr));
}

}  // namespace kel
