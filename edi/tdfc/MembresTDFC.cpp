// The zone list and the zone values of a group member typed by hand in the head's dossier
// (LISTE_SOCIETE_MEMBRE and DETAIL_SOC_MEMBRE), in place of the grouping engine's.
#include <map>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

using namespace tdfc;

namespace {

// The member row read once per call.
struct TMembre {
  std::string DOS_RS, DOS_SIREN, DOS_NIC, LSM_NUM_VOIE, LSM_NAT_VOIE, LSM_CPLT, LSM_POSTAL, LSM_BUREAU;
  TDateTime LSM_DEB_EX = 0, LSM_FIN_EX = 0;
};

// The zone's nature picks the part used: the amount for "N", the text for the others.
struct TValeurSaisie {
  Currency Valeur;
  std::string Libelle;
};

bool ExisteValeur(const std::string& Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Temp(), Format("SELECT REG_CODE FROM TMP_EDI_TDFC WHERE REG_CODE = %s", Litteraux().Texte(Cle)));
  return !q->Eof();
}

// Does not check for an existing row, so callers ask ExisteValeur first to keep one row per code.
void InsererValeur(const std::string& Cle, Currency N, const std::string& Texte, const std::string& Formule) {
  KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO TMP_EDI_TDFC (REG_CODE, N, TEXTE, FORMULE) VALUES (%s, %s, %s, %s)",
                                     Litteraux().Texte(Cle), KELValSQL::Monnaie(N), Litteraux().Texte(Texte),
                                     Litteraux().Texte(Formule)));
}

// The length of the form part of a member's zone keys for the state names of the list.
size_t LongueurFormulaire(const std::string& Etat) {
  // Full names are tested before prefixes, and the result is how many characters of the state name
  // form the first part of the zone key: 7 turns "2058PAPF" into "2058PAP".
  if (Etat == "2058PAPF") return 7;
  if (Etat == "2029FF") return 5;
  if (Commence(Etat, "2069RCI")) return 7;
  if (Commence(Etat, "2257") || Commence(Etat, "2258") || Commence(Etat, "2260")) return 4;
  return 6;
}

}  // namespace

// Etats holds state names separated by semicolons. Each state adds its zones to ListeRegGen and
// its values to a table shared by all of them, and formulas run only once every state is loaded.
void TGenerationTDFC::RemplirValeursMembre(int32_t CodeMembre, const std::string& Etats) {
  ListeRegGen.clear();
  CreerTableValeursEDI();
  TMembre m;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT DOS_RS, DOS_SIREN, DOS_NIC, LSM_DEB_EX, LSM_FIN_EX, LSM_NUM_VOIE, LSM_NAT_VOIE, "
                              "LSM_CPLT, LSM_POSTAL, LSM_BUREAU FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d",
                              CodeMembre));
    // With no such member, the identity stays blank and the dates stay 0, but the zones are still
    // built.
    if (!q->Eof()) {
      m.DOS_RS = q->FieldByName("DOS_RS").AsString();
      m.DOS_SIREN = q->FieldByName("DOS_SIREN").AsString();
      m.DOS_NIC = q->FieldByName("DOS_NIC").AsString();
      m.LSM_DEB_EX = q->FieldByName("LSM_DEB_EX").AsDateTime();
      m.LSM_FIN_EX = q->FieldByName("LSM_FIN_EX").AsDateTime();
      m.LSM_NUM_VOIE = q->FieldByName("LSM_NUM_VOIE").AsString();
      m.LSM_NAT_VOIE = q->FieldByName("LSM_NAT_VOIE").AsString();
      m.LSM_CPLT = q->FieldByName("LSM_CPLT").AsString();
      m.LSM_POSTAL = q->FieldByName("LSM_POSTAL").AsString();
      m.LSM_BUREAU = q->FieldByName("LSM_BUREAU").AsString();
    }
  }
  // The typed values of the member, in table order; the first row of a code is its value.
  std::vector<std::pair<std::string, TValeurSaisie>> saisies;
  // Gives the position in the vector, which itself keeps the table order for the later insertion.
  std::map<std::string, size_t> indexSaisies;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT REG_CODE, DSM_VALEUR, DSM_LIBELLE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d "
                              "ORDER BY REG_CODE",
                              CodeMembre));
    for (; !q->Eof(); q->Next()) {
      const std::string code = q->FieldByName("REG_CODE").AsString();
      if (!indexSaisies.emplace(code, saisies.size()).second) continue;
      saisies.push_back({code, {Currency::DepuisDouble(q->FieldByName("DSM_VALEUR").AsFloat()),
                                q->FieldByName("DSM_LIBELLE").AsString()}});
    }
  }
  // Identity names are resolved before the typed values, so a typed zone with the same name is not
  // consulted. An unknown name gives an empty text.
  auto valeurMembre = [&](const std::string& Nom, const std::string& Nature, const std::string& Param) -> std::string {
    if (Nom == "NOM_DOSSIER") return m.DOS_RS;
    if (Nom == "SIRET") return m.DOS_SIREN + m.DOS_NIC;
    if (Nom == "SIREN") return m.DOS_SIREN;
    if (Nom == "DATE_DEB_N") return DateToStr(m.LSM_DEB_EX);
    if (Nom == "DATE_FIN_N") return DateToStr(m.LSM_FIN_EX);
    if (Nom == "ADRESSE_1") return Format("%s %s", m.LSM_NUM_VOIE, m.LSM_NAT_VOIE);
    if (Nom == "ADRESSE_3") return m.LSM_CPLT;
    if (Nom == "ADRESSE_4") return Format("%s %s", m.LSM_POSTAL, m.LSM_BUREAU);
    if (Nom == "CODE_POSTAL") return m.LSM_POSTAL;
    if (Nom == "BUREAU_DISTRI") return m.LSM_BUREAU;
    if (Nom == "MILLESIME_C") return "1";
    if (Nom == "MILLESIME") return std::to_string(Millesime);
    const auto i = indexSaisies.find(Nom);
    if (i == indexSaisies.end()) return std::string();
    const TValeurSaisie& s = saisies[i->second].second;
    if (Nature == "N") return CurrToStr(s.Valeur);
    // Only this parameter holds a country to translate into its EDI code; a blank one is returned
    // unchanged.
    if (Param == "NAD;3207" && !Trim(s.Libelle).empty()) return TraduireValeurEDI("edi_pays", s.Libelle, Nom, "état saisie");
    return s.Libelle;
  };
  static const std::set<std::string> Identite = {"NOM_DOSSIER", "DOS_RS",      "SIRET",       "SIREN",     "DATE_DEB_N",
                                                 "DATE_FIN_N",  "MILLESIME_C", "MILLESIME",   "ADRESSE_1", "ADRESSE_3",
                                                 "ADRESSE_4",   "CODE_POSTAL", "BUREAU_DISTRI"};
  // Codes already covered by parameter lines, kept across all the states, so the typed values left
  // over can be told apart.
  std::set<std::string> vus;
  size_t debut = 0;
  while (debut <= Etats.size()) {
    size_t fin = Etats.find(';', debut);
    if (fin == std::string::npos) fin = Etats.size();
    const std::string etat = Etats.substr(debut, fin - debut);
    debut = fin + 1;
    // Doubled or trailing semicolons give empty names, which are ignored.
    if (etat.empty()) continue;
    // The rows are copied first, so this query is closed before the loop below runs its own
    // statements.
    std::vector<TLigneParametreTDFC> lignes;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_PLAQVR", Format("SELECT * FROM PARAMETRE_TDFC WHERE PT_ETAT_TDFC = %s AND PT_MILLESIME = %d",
                                Litteraux().Texte(etat), Millesime));
      for (; !q->Eof(); q->Next())
        lignes.push_back({q->FieldByName("PT_ETAT_TDFC").AsString(), q->FieldByName("PT_CODE_TDFC").AsString(),
                          q->FieldByName("REG_CODE").AsString(), q->FieldByName("PT_NATURE").AsString(),
                          q->FieldByName("PT_PARAM").AsString(), q->FieldByName("PT_CONTROLE").AsString()});
    }
    TStringList formules, listesIgnorees;
    ListerChampsCalcules(RepertoireEtats + "/" + std::to_string(Millesime) + "/" + etat + "-1.VRE", formules, 0, 0,
                         listesIgnorees);
    // A field key without a state name gets one after its mark, so that the same field in two
    // states gives two separate rows.
    for (std::string& l : formules)
      if (!Contient(l, Ugrave) && Commence(l, Cc)) l = Cc + etat + Ugrave + l.substr(Cc.size());
    // Both marks are first reduced to "£", then replaced in one pass; replacing them one after the
    // other would qualify some references twice.
    auto qualifier = [&](const std::string& Regle) { return Remplacer(Remplacer(Regle, Cc, "£"), "£", Cc + etat + Ugrave); };
    // The key must equal the whole part before the first semicolon; a field without a formula
    // gives an empty text.
    auto formuleChamp = [&](const std::string& Cle) {
      for (const std::string& l : formules) {
        const size_t pv = l.find(';');
        if (pv != std::string::npos && l.compare(0, pv, Cle) == 0 && pv == Cle.size()) return l.substr(pv + 1);
      }
      return std::string();
    };
    for (const TLigneParametreTDFC& r : lignes) {
      Currency nombre;
      std::string texte, formule, cle;
      // A line is resolved by its zone code if it has one, then as an identity name, and last as a
      // dynamic or computed field.
      if (!r.RegCode.empty()) {
        vus.insert(r.RegCode);
        cle = r.RegCode;
        if (r.Nature == "N") {
          const std::string v = valeurMembre(r.RegCode, "N", "");
          // A zone nobody typed counts as zero.
          nombre = v.empty() ? Currency() : StrToCurr(v);
        } else {
          texte = valeurMembre(r.RegCode, r.Nature, r.Param);
        }
      } else if (Identite.count(r.Nature) != 0) {
        cle = r.Nature;
        texte = valeurMembre(r.Nature, "", "");
      } else {
        vus.insert(r.Nature);
        const std::string v = ValeurChampDynamique(r.Nature);
        // Getting the bare mark back means there is no dynamic value, so the name is handled as a
        // computed field of the layout.
        if (v != Cc) {
          cle = r.Nature;
          double d = 0;
          // Text that reads as a number is stored in N, anything else in TEXTE.
          if (TryStrToFloat(v, d)) nombre = Currency::DepuisDouble(d);
          else texte = v;
        } else {
          // Built like the qualified keys above, otherwise formuleChamp would not find the
          // formula.
          cle = Cc + etat + Ugrave + r.Nature;
          formule = qualifier(formuleChamp(cle));
        }
      }
      // The first value stored for a code stands, except for 2257_ETA keys, whose text is replaced
      // by that of the latest line.
      if (ExisteValeur(cle)) {
        if (Commence(cle, "2257_ETA"))
          KELBdd::ExecuterSQL(Temp(), Format("UPDATE TMP_EDI_TDFC SET TEXTE = %s WHERE REG_CODE = %s",
                                             Litteraux().Texte(texte), Litteraux().Texte(cle)));
      } else {
        InsererValeur(cle, nombre, texte, formule);
      }
      // A zone is listed for every parameter line, even when its value was already stored, so
      // several zones can share one value.
      TRensRegGen z;
      z.RegCode = r.RegCode;
      z.CodeTDFC = UpperCase(r.Code);
      z.EtatTDFC = r.Etat;
      z.Nature = r.Nature;
      z.Param = r.Param;
      z.PtControl = r.Controle;
      z.PtSuite = "N";
      const std::string forme = UpperCase(r.Etat.substr(0, std::min(r.Etat.size(), LongueurFormulaire(etat))));
      // The code's first two characters are the column and the next three the line: state "2257",
      // code "AA010" and zone "Z" give "2257;00;010;AA;Z". A code of two characters or fewer
      // leaves the line part empty.
      const std::string ligne = r.Code.size() > 2 ? r.Code.substr(2, 3) : std::string();
      ListeRegGen.emplace_back(forme + ";00;" + ligne + ";" + r.Code.substr(0, 2) + ";" + r.RegCode, std::move(z));
    }
    // Runs after the parameter lines so that their values go in first. Typed zones that no line
    // has used yet are stored too, which puts them in the table for the formulas.
    for (const auto& [code, s] : saisies)
      if (vus.count(code) == 0 && !ExisteValeur(code)) InsererValeur(code, s.Valeur, s.Libelle, "");
    // Computed fields that no parameter line names are stored as well, with a zero amount and
    // their formula, if they have one.
    for (const std::string& l : formules) {
      const size_t pv = l.find(';');
      const std::string cle = l.substr(0, pv);
      if (!ExisteValeur(cle))
        InsererValeur(cle, Currency(), "", pv == std::string::npos ? std::string() : qualifier(l.substr(pv + 1)));
    }
  }
  // Every formula row evaluated now (each stores its result).
  std::vector<std::string> calculs;
  {
    // The keys are gathered before any evaluation because each evaluation writes to the table
    // being read.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), "SELECT REG_CODE, FORMULE FROM TMP_EDI_TDFC");
    for (; !q->Eof(); q->Next())
      if (Commence(q->FieldByName("REG_CODE").AsString(), Cc) && !q->FieldByName("FORMULE").AsString().empty())
        calculs.push_back(q->FieldByName("REG_CODE").AsString());
  }
  for (const std::string& c : calculs) EvaluerLigneFormule(c);
}

}  // namespace kel
