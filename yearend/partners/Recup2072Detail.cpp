// The 2072 detail recovery (see Recup2072Detail.h).
#include "yearend/partners/Recup2072Detail.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "booklet/FichierDetail.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "ui/TAttente.h"

namespace kel {

const char* const Etat2072DetailPP = "2072C10_DET1-1";
const char* const Etat2072DetailIM = "2072C3_DET1-1";

namespace {

// Two bytes in UTF-8, as is the pound sign below. Hence the "+ 2" that steps over it in the codes,
// and the prefix test in EcrireLigne where the other marks need only one character.
const char* const Degre = "°";
const char* const Livre = "£";

// Each element is a placeholder whose first mark gives the kind of value: "#" a text, "$" an
// amount, "£" a date, all closed by "#". The semicolons set the columns, so the order must follow
// the heading line taken from the .det model.
const char* const ModelePP =
    "#NUM#;#RSFJ#;#RSNOM#;#NPFJ#;#NPNOM#;#MAR#;#PRE#;#NPVOIE#;#NPCP#;#NPCOM#;#NPPAY#;#SPI#;#SIRET#;#RSCPLT#;£NAI#;#DEP#;#COP#;#PAYSNAI#;"
    "#RSVOIE#;#RSCP#;#RSCOM#;#RSPAY#;#ADR#;#CODP#;#COMMUNE#;#PAYS#;£DTENT#;£DTSOR#;$PART31#;$MTNOPA#;#ACQPARTS#;#CESPARTS#;#IJG01#;$NPNB#;"
    "$USUNB#;#USUNOM#;$R301#;$R401#;$R7B01#;$R801#;$R901#;$TOTA#;$TOTB#;$H01#;$TOTC#;$TOTE#;$TOTG#;$TOTF#";
const char* const ModeleIM = "#NUM#;#ADR#;#CPLT#;#CP#;#VIL#;#PAY#;$NBLOC#;#DED#;#DAM#;#NATA#;#NATB#;#IMMANNEE#";

void Remplacer(std::string& S, const std::string& De, const std::string& Par) {
  // The search resumes after the inserted text, so a value that contains the placeholder cannot
  // make it loop.
  for (size_t p = S.find(De); p != std::string::npos; p = S.find(De, p + Par.size())) S.replace(p, De.size(), Par);
}

// Empty elements are kept, "a;;b" giving three, so Joint restores the same columns.
std::vector<std::string> Elements(const std::string& Ligne) {
  std::vector<std::string> e;
  size_t debut = 0;
  for (size_t p = Ligne.find(';'); p != std::string::npos; debut = p + 1, p = Ligne.find(';', debut)) e.push_back(Ligne.substr(debut, p - debut));
  e.push_back(Ligne.substr(debut));
  return e;
}

std::string Joint(const std::vector<std::string>& E) {
  std::string s;
  for (size_t i = 0; i < E.size(); ++i) s += (i ? ";" : "") + E[i];
  return s;
}

Currency ValeurExtra(const char* Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " + KELValSQLJet::Instance().Texte(Code));
  // A missing row and an empty value both count as zero, which Terminer reads as not known.
  return q->Eof() || q->FieldByName("EC_V0").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("EC_V0").AsFloat());
}

std::string Date(double V0) { return DateToStr(std::floor(V0)); }

// The writing of one file: its groups of values, each ended into its lines.
class TDetail2072 {
public:
  // The file and the callback are held by reference and must outlive this object.
  TDetail2072(std::string Modele, TFichierDetail& Fichier, const std::function<void(const std::string&)>& Avancer)
      : FModele(std::move(Modele)), FFichier(Fichier), FAvancer(Avancer) {
    FNbParts = ValeurExtra("SCINBPARTS");
    FNominal = ValeurExtra("SCINOMINAL");
    // Checked once for the whole file: without the table, Terminer leaves the grouped totals out
    // instead of failing on its queries.
    FRegroup = KELBdd::ExisteTable(DataModuleBDDCommun().DatabaseTEMP(), "TMP_REGROUP");
  }

  // Takes one stored value into the open group, or closes that group and starts the next when the
  // key changes. Values of one row must therefore arrive together, which RecupererDetail2072
  // ensures by sorting.
  void Valeur(const std::string& Code, const std::string& Lib, double V0) {
    const size_t d = Code.find(Degre);
    if (d == std::string::npos) return;
    const std::string ligne = Code.substr(d + 2, 3);
    std::string champ = Trim(Code.substr(std::min(Code.size(), d + 2 + 3)));
    if (champ.size() > 15) champ.resize(15);
    // The key is the row number plus the fifth character of the code. "72CA21°003NAI" and
    // "72CA2°003R301" both give "0032", so the two parts of the annex fill one line.
    const std::string cle = ligne + (Code.size() > 4 ? Code.substr(4, 1) : std::string());
    if (!FOuvert || cle != FCle) {
      Terminer();
      FOuvert = true;
      FCle = cle;
      FRang = ligne;
      FLigne = FModele;
      FMontants.clear();
      FDates.clear();
      FTextes.clear();
    }
    if (champ == "NOM") champ = "DEN";
    // Text and amount forms are both tried and the model decides which exists. Once filled a
    // placeholder is gone, so the first value of a field stays.
    Remplacer(FLigne, "#" + champ + "#", Lib);
    Remplacer(FLigne, "$" + champ + "#", CurrToStr(Currency::DepuisDouble(V0)));
    for (const char* c : {"NAI", "ACQDT", "DTENT", "CESDT", "DTSOR", "UNAIDT"})
      if (champ == c) Remplacer(FLigne, std::string(Livre) + champ + "#", Date(V0));
    // Kept aside because Terminer needs several of them together, and they may come in any order
    // within the row.
    for (const char* c : {"PART01", "ACQ", "CED", "PARTMODIF31", "MTNOPARTS"})
      if (champ == c) FMontants[champ] = Currency::DepuisDouble(V0);
    for (const char* c : {"ACQDAT", "ACQDATE", "CESDAT", "CESDATE"})
      if (champ == c) FDates[champ] = std::floor(V0);
    for (const char* c : {"NIJG02", "NIJG03"})
      if (champ == c) FTextes[champ] = Lib;
  }

  // Ends the open group, if any.
  void Terminer() {
    if (!FOuvert) return;
    FOuvert = false;
    const auto m = [this](const char* C) { return FMontants.count(C) ? FMontants[C] : Currency(); };
    // A corrected number of shares takes precedence; otherwise it is opening plus acquired less
    // ceded, such as 100 + 20 - 30 = 90. A zero result fills nothing, and EcrireLigne then empties
    // the element.
    const Currency parts = m("PARTMODIF31") != Currency() ? m("PARTMODIF31") : m("PART01") + m("ACQ") - m("CED");
    if (parts != Currency()) Remplacer(FLigne, "$PART31#", CurrToStr(parts));
    // The row's own nominal value comes before the dossier's.
    const Currency nominal = m("MTNOPARTS") != Currency() ? m("MTNOPARTS") : FNominal;
    if (nominal != Currency()) Remplacer(FLigne, "$MTNOPA#", CurrToStr(nominal));
    if (parts != Currency() && FNbParts != Currency())
      Remplacer(FLigne, "$DET#", CurrToStr(Currency::DepuisDouble(parts.EnDouble() * 100 / FNbParts.EnDouble())));
    if (FRegroup) {
      // Pairs of grouping code and placeholder name; only "TH1A4" goes to a cell of another name.
      // A placeholder already filled by Valeur is no longer there, so the groupings complete the
      // row without overwriting it.
      for (const auto& [code, cellule] : std::vector<std::pair<std::string, std::string>>{
               {"TOTA", "TOTA"}, {"TOTB", "TOTB"}, {"TH1A4", "H01"}, {"TOTC", "TOTC"}, {"TOTE", "TOTE"}, {"TOTF", "TOTF"}, {"TOTG", "TOTG"}}) {
        const std::optional<Currency> n = Regroupement("72CA21" + std::string(Degre) + FRang + code);
        if (n) Remplacer(FLigne, "$" + cellule + "#", CurrToStr(*n));
      }
      if (const std::optional<Currency> n = Regroupement("72CA2" + std::string(Degre) + FRang + "R7B01")) Remplacer(FLigne, "$R7B01#", CurrToStr(*n));
      // A booklet without the "TH1A4" grouping has no such column: the line drops it.
      if (!Regroupement("72CA21" + std::string(Degre) + FRang + "TH1A4")) Remplacer(FLigne, "$H01#;", "");
    }
    EcrireLigne(FLigne);
    // Up to two more lines follow, one for each series of movement fields. They copy FLigne after
    // EcrireLigne has numbered and tidied it.
    Mouvements("ACQDAT", "CESDAT", "NIJG02");
    Mouvements("ACQDATE", "CESDATE", "NIJG03");
  }

private:
  // No row and a row with an empty N are told apart, nothing against zero: Terminer drops the
  // "H01" column only in the first case.
  std::optional<Currency> Regroupement(const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT N FROM TMP_REGROUP WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(Code));
    if (q->Eof()) return std::nullopt;
    return q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
  }

  // Changes Ligne in place: the caller's line comes back numbered and with its unfilled
  // placeholders emptied.
  void EcrireLigne(std::string& Ligne) {
    ++FCompteur;
    const std::string numero = Format("%03d", FCompteur);
    Remplacer(Ligne, "#NUM#", numero);
    std::vector<std::string> e = Elements(Ligne);
    for (std::string& x : e) {
      // A number of premises left unfilled counts as 1; any other placeholder still there becomes
      // an empty element, so the columns keep their places.
      if (x == "$NBLOC#") x = "1";
      else if (!x.empty() && (x[0] == '$' || x[0] == '#' || x.rfind(Livre, 0) == 0)) x.clear();
    }
    Ligne = Joint(e);
    FFichier.Lignes.push_back(Ligne);
    if (FAvancer) FAvancer("Traitement N° \"" + numero + "\"...");
  }

  // A line of share movements copied from the row's: the acquisition date in the 23rd element, the cession date
  // in the 26th, the text in the 31st, each when the group has it.
  void Mouvements(const char* Acquisition, const char* Cession, const char* Texte) {
    const bool acq = FDates.count(Acquisition) > 0, ces = FDates.count(Cession) > 0, txt = FTextes.count(Texte) > 0;
    if (!acq && !ces && !txt) return;
    std::vector<std::string> e = Elements(FLigne);
    const auto remplacer = [&e](size_t N, const std::string& V) {
      if (N <= e.size()) e[N - 1] = V;
    };
    if (acq) remplacer(23, DateToStr(FDates[Acquisition]));
    if (ces) remplacer(26, DateToStr(FDates[Cession]));
    if (txt) remplacer(31, FTextes[Texte]);
    std::string ligne = Joint(e);
    EcrireLigne(ligne);
  }

  std::string FModele;
  TFichierDetail& FFichier;
  const std::function<void(const std::string&)>& FAvancer;
  Currency FNbParts, FNominal;
  bool FRegroup = false;
  bool FOuvert = false;
  std::string FCle, FRang, FLigne;
  std::map<std::string, Currency> FMontants;
  std::map<std::string, TDateTime> FDates;
  std::map<std::string, std::string> FTextes;
  int FCompteur = 0;
};

// Makes two files, for the previous year and the current one, from the same stored values; only
// the model folder and the file name differ. A missing model for the first year throws before the
// second is made.
void Recuperer2Annees(const char* Etat, const std::string& Selection, const char* Modele, const std::function<void(const std::string&)>& Avancer) {
  const int annee = MillesimeEtats("2050-1");
  RecupererDetail2072(Etat, Selection, Modele, annee - 1, Avancer);
  RecupererDetail2072(Etat, Selection, Modele, annee, Avancer);
}

std::string Joindre(const std::string& Repertoire, const std::string& Nom) { return (std::filesystem::path(Repertoire) / Nom).string(); }

// The degree sign after the prefix keeps "72CA2" from taking the "72CA21°" codes too, which is why
// the partner selection names both.
std::string Like(const std::string& Prefixe) { return "EC_CODE LIKE " + KELValSQLJet::Instance().Texte(Prefixe + Degre + "%"); }

}  // namespace

void RecupererDetail2072(const std::string& Etat, const std::string& Selection, const std::string& Modele, int Annee,
                         const std::function<void(const std::string&)>& Avancer) {
  const int annee = Annee == 0 ? MillesimeEtats("2050-1") : Annee;
  const std::string modele = KELFichier::TrouverSansCasse(Joindre(Joindre(ParametrageCommun().RepEtat, std::to_string(annee)), Etat + ".det"));
  // Checked before anything is read or written, so a missing model leaves an existing recovery
  // file as it was.
  if (!KELFichier::Existe(modele)) throw EGestion("Le fichier " + modele + " n'existe pas !");
  const TFichierDetail m = LireFichierDetail(modele);
  TFichierDetail f;
  f.Encodage = m.Encodage;
  // Only the heading line and the encoding come from the model file. An empty model still gives a
  // first line, so the data start on the second.
  f.Lignes.push_back(m.Lignes.empty() ? std::string() : m.Lignes.front());
  TDetail2072 detail(Modele, f, Avancer);
  // The parentheses around Selection keep its OR from escaping the month condition.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT EC_CODE, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE (EC_MOIS = 0) AND (" + Selection + ") ORDER BY EC_CODE");
  struct TLu {
    std::string Rang, Code, Lib;
    double V0;
    size_t Ordre;
  };
  // Code order alone would put all the "72CA21°" rows before or after the "72CA2°" ones and split
  // each partner in two groups. Sorting by row number joins them, and Ordre breaks ties because
  // std::sort does not keep the order of equal items.
  std::vector<TLu> valeurs;
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("EC_CODE").AsString();
    const size_t d = code.find(Degre);
    valeurs.push_back(TLu{d == std::string::npos ? std::string() : code.substr(d + 2, 3), code, q->FieldByName("EC_LIB").AsString(),
                          q->FieldByName("EC_V0").IsNull() ? 0 : q->FieldByName("EC_V0").AsFloat(), valeurs.size()});
  }
  // In the order of their row numbers, in code order within one.
  std::sort(valeurs.begin(), valeurs.end(), [](const TLu& A, const TLu& B) { return A.Rang != B.Rang ? A.Rang < B.Rang : A.Ordre < B.Ordre; });
  for (const TLu& v : valeurs) detail.Valeur(v.Code, v.Lib, v.V0);
  // No later key closes the last group, so without this call its line would be lost.
  detail.Terminer();
  EcrireFichierDetail(Joindre(RepDossierCompta(), Etat + "_" + std::to_string(annee) + ".det"), f);
}

void TRecup2072Detail::Executer() {
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SurTraitement = [this](TAttente* Sender) {
    Recuperer([Sender](const std::string& T) {
      if (Sender != nullptr) Sender->SetTexte(T);
    });
  };
  attente.Executer();
}

void TRecup2072DetailPP::Recuperer(const std::function<void(const std::string&)>& Avancer) {
  Recuperer2Annees(Etat2072DetailPP, "(" + Like("72CA21") + ") OR (" + Like("72CA2") + ")", ModelePP, Avancer);
}

void TRecup2072DetailIM::Recuperer(const std::function<void(const std::string&)>& Avancer) {
  Recuperer2Annees(Etat2072DetailIM, "(" + Like("72CA1") + ")", ModeleIM, Avancer);
}

void EnregistrerRecuperations2072Detail() {
  // Tested by name first, so a second call registers nothing again.
  if (!TExecuter::EstEnregistree("TRecup2072DetailPP")) TExecuter::Enregistrer<TRecup2072DetailPP>("TRecup2072DetailPP");
  if (!TExecuter::EstEnregistree("TRecup2072DetailIM")) TExecuter::Enregistrer<TRecup2072DetailIM>("TRecup2072DetailIM");
}

}  // namespace kel
