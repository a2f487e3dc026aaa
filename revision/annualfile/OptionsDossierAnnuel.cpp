// The annual file's saved choice (see OptionsDossierAnnuel.h).
#include "revision/annualfile/OptionsDossierAnnuel.h"

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

const char* const Dossier = "DB_D_COMPTA";

std::string Jet(const std::string& s) { return KELValSQLJet::Instance().Texte(s); }

// A column absent from the result and a null value both read as empty text.
std::string Texte(TKELQuery& q, const std::string& Nom) {
  TField* f = q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// The "CODE=value" pairs of a text, in order.
std::vector<std::pair<std::string, std::string>> Paires(const std::string& Options) {
  std::vector<std::pair<std::string, std::string>> p;
  std::string::size_type debut = 0;
  while (debut < Options.size()) {
    std::string::size_type fin = Options.find('#', debut);
    if (fin == std::string::npos) fin = Options.size();
    const std::string paire = Options.substr(debut, fin - debut);
    const std::string::size_type egal = paire.find('=');
    // Only the first "=" separates, so "A=b=c" gives the value "b=c". A piece without "=" becomes
    // a code with an empty value, and empty pieces, such as the one between two "#", are skipped.
    if (!paire.empty()) p.emplace_back(paire.substr(0, egal), egal == std::string::npos ? std::string() : paire.substr(egal + 1));
    debut = fin + 1;
  }
  return p;
}

}  // namespace

// The order of this table is the order in which the options are written to PED_OPTIONS, both for
// defaults and after normalising.
const std::vector<TOptionEditions>& OptionsEditions() {
  static const std::vector<TOptionEditions> options{
      {tteControleCoherence, "CC_DET", "Détaillé", ttcRadioButton, 1},
      {tteControleCoherence, "CC_NORM", "Normal", ttcRadioButton, 0},
      {tteIntercalaire, "INTERC", "%s", ttcEdit, 0},
  };
  return options;
}

TTypeEditionDossierAnnuel TypeEditionNom(const std::string& Nom) {
  if (Nom == "Contrôle de cohérence") return tteControleCoherence;
  if (Nom == "#FM") return tteFeuilleMaitresse;
  if (Nom == "#NC") return tteNoteComptes;
  // Searching backwards from position 0 makes this a prefix test, so whatever follows
  // "#INTERCALAIRE" is accepted.
  if (Nom.rfind("#INTERCALAIRE", 0) == 0) return tteIntercalaire;
  return tteInconnu;
}

// For the coherence check this gives "CC_DET=1#CC_NORM=0#". A type without an entry in the table
// gives empty text, as does a divider.
std::string OptionsParDefaut(const std::string& Nom) {
  const TTypeEditionDossierAnnuel type = TypeEditionNom(Nom);
  if (type == tteIntercalaire) return std::string();
  std::string o;
  for (const TOptionEditions& d : OptionsEditions())
    if (d.TypeEdition == type) o += d.CodeEdition + Format("=%d#", d.VIntDef);
  return o;
}

std::string NormaliserOptions(TTypeEditionDossierAnnuel Type, const std::string& Options) {
  std::string texte = Options;
  for (char& c : texte)
    if (c == '|') c = '#';
  // For the remaining types, dividers among them, the text is returned with just its separators
  // changed.
  if (Type != tteFeuilleMaitresse && Type != tteNoteComptes && Type != tteControleCoherence) return texte;
  const auto stockees = Paires(texte);
  std::string o;
  for (const TOptionEditions& d : OptionsEditions()) {
    if (d.TypeEdition != Type) continue;
    // The text is rebuilt from the table: each option starts with its default and takes the first
    // stored value of its code. Stored "CC_NORM=1|CC_DET=0" becomes "CC_DET=0#CC_NORM=1#"; a
    // missing code is added and a code absent from the table is dropped.
    std::string paire = d.CodeEdition + Format("=%d", d.VIntDef);
    for (const auto& [code, valeur] : stockees)
      if (code == d.CodeEdition) {
        paire = code + "=" + valeur;
        break;
      }
    o += paire + "#";
  }
  return o;
}

// Empty text means either that the code is absent or that its value is empty. When a code is
// repeated, the first one counts.
std::string ValeurOption(const std::string& Options, const std::string& Code) {
  for (const auto& [code, valeur] : Paires(Options))
    if (code == Code) return valeur;
  return std::string();
}

void NormaliserOptionsDA() {
  // The changes are collected while reading and written once the query is gone, so the table is
  // not updated under its own reader.
  std::vector<std::pair<int32_t, std::string>> changes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Dossier, "SELECT PED_CODE, PED_NOM, PED_OPTIONS FROM PARAM_EDITION_DA");
       !q->Eof(); q->Next()) {
    const std::string avant = Texte(*q, "PED_OPTIONS");
    const std::string apres = NormaliserOptions(TypeEditionNom(Texte(*q, "PED_NOM")), avant);
    // Normalising a normalised text gives the same text, so a second run finds no change and opens
    // no write block.
    if (apres != avant) changes.emplace_back(q->FieldByName("PED_CODE").AsInteger(), apres);
  }
  if (changes.empty()) return;
  // A plain literal: the LIKE escaping would store "[#]" for every "#".
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const auto& [code, options] : changes)
    KELBdd::ExecuterSQL(Dossier, "UPDATE PARAM_EDITION_DA SET PED_OPTIONS = " + Jet(options) + Format(" WHERE PED_CODE = %d", code));
  bloc.Terminer();
}

// An empty Cycle renumbers every section, each from 0.
void RenumeroterSelectionDA(const std::string& Cycle) {
  std::string sql = "SELECT PED_CODE, CYC_CODE, PED_ORDRE FROM PARAM_EDITION_DA";
  if (!Cycle.empty()) sql += " WHERE CYC_CODE = " + Jet(Cycle);
  // PED_CODE settles equal orders, so the same rows always receive the same ranks.
  sql += " ORDER BY CYC_CODE, PED_ORDRE, PED_CODE";
  std::vector<std::pair<int32_t, int32_t>> changes;
  std::string section;
  int32_t rang = 0;
  bool premier = true;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Dossier, sql); !q->Eof(); q->Next()) {
    const std::string c = Texte(*q, "CYC_CODE");
    if (premier || c != section) rang = 0;
    premier = false;
    section = c;
    // A null order reads as -1, which no rank equals, so such a row is always given a number.
    const int32_t ordre = q->FieldByName("PED_ORDRE").IsNull() ? -1 : q->FieldByName("PED_ORDRE").AsInteger();
    // Only rows whose order differs from their rank are rewritten: orders 0, 2, 2, 5 become 0, 1,
    // 2, 3 by updating the second and fourth rows.
    if (ordre != rang) changes.emplace_back(rang, q->FieldByName("PED_CODE").AsInteger());
    ++rang;
  }
  if (changes.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (const auto& [ordre, code] : changes)
    KELBdd::ExecuterSQL(Dossier, Format("UPDATE PARAM_EDITION_DA SET PED_ORDRE = %d WHERE (PED_CODE = %d)", ordre, code));
  bloc.Terminer();
}

int32_t OrdreMaxSection(const std::string& Cycle) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Dossier, "SELECT MAX(PED_ORDRE) AS M, COUNT(*) AS N FROM PARAM_EDITION_DA WHERE CYC_CODE = " + Jet(Cycle));
  // An empty section gives -1, so that the increment made before the first insertion yields order
  // 0.
  if (q->Eof() || q->FieldByName("N").AsInteger() == 0 || q->FieldByName("M").IsNull()) return -1;
  return q->FieldByName("M").AsInteger();
}

bool AjouterLigneSelectionDA(const std::string& Cycle, const std::string& Nom, bool Inclus, int32_t& Compteur) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Dossier, "SELECT COUNT(*) AS N FROM PARAM_EDITION_DA WHERE (CYC_CODE = " + Jet(Cycle) + ") AND (PED_NOM = " + Jet(Nom) + ")");
  // The cycle and name identify a line. One already there keeps its options, order and inclusion,
  // and Compteur does not move.
  if (!q->Eof() && q->FieldByName("N").AsInteger() > 0) return false;
  q.reset();
  // Compteur holds the last order used and is shared by the caller's successive calls, so added
  // lines follow one another without gaps.
  ++Compteur;
  KELBdd::ExecuterSQL(Dossier, "INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS) VALUES (" +
                                   Jet(Cycle) + ", " + Jet(Nom) + ", " + Jet(OptionsParDefaut(Nom)) +
                                   Format(", %d, ", Compteur) + (Inclus ? "TRUE" : "FALSE") + ")");
  return true;
}

void NettoyerSectionSyntheseDA() {
  std::vector<std::pair<std::string, std::string>> destinataires;  // (DN_CODE, DN_LIB)
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE");
       !q->Eof(); q->Next())
    destinataires.emplace_back(Trim(Texte(*q, "DN_CODE")), Trim(Texte(*q, "DN_LIB")));
  // True as soon as the table has one row.
  const bool reciproques = !KELBdd::CreerRequete(Dossier, "SELECT * FROM COMPTE_RECIPROQUE")->Eof();
  std::vector<int32_t> supprimes;
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete(Dossier, "SELECT PED_CODE, PED_NOM FROM PARAM_EDITION_DA WHERE CYC_CODE = \"#\"");
       !q->Eof(); q->Next()) {
    const std::string nom = Texte(*q, "PED_NOM");
    bool garder;
    if (nom == "Synthèse des notes de cycles" || nom == "Points en suspens" || nom == "Contrôle de cohérence") {
      garder = true;
    } else if (nom == "Edition des comptes réciproques") {
      garder = reciproques;
    } else if (nom.find("Points en suspens") == std::string::npos) {
      garder = false;
      for (const auto& d : destinataires) garder = garder || d.second == nom;
    } else {
      // "Label (CODE)": both must still name one recipient.
      const std::string::size_type ouvre = nom.find(" ("), ferme = nom.rfind(')');
      garder = false;
      // In "Points en suspens (PS)" ouvre is 17 and ferme 21, so the code is the 2 characters from
      // position 19. The last condition requires at least one character between the brackets.
      if (ouvre != std::string::npos && ferme != std::string::npos && ferme > ouvre + 2) {
        const std::string lib = Trim(nom.substr(0, ouvre)), code = nom.substr(ouvre + 2, ferme - ouvre - 2);
        for (const auto& d : destinataires) garder = garder || (d.first == code && d.second == lib);
      }
    }
    if (!garder) supprimes.push_back(q->FieldByName("PED_CODE").AsInteger());
  }
  if (!supprimes.empty()) {
    TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
    for (int32_t code : supprimes) KELBdd::ExecuterSQL(Dossier, Format("DELETE FROM PARAM_EDITION_DA WHERE PED_CODE = %d", code));
    bloc.Terminer();
  }
  // Done even when nothing was deleted: it closes gaps and ties, so the highest order is again the
  // number of lines less one.
  RenumeroterSelectionDA("#");
}

void ChargerSectionSyntheseDA() {
  // The order matters: cleaning removes outdated lines and renumbers, then completing appends the
  // missing ones after the highest order left.
  NormaliserOptionsDA();
  NettoyerSectionSyntheseDA();
  CompleterSectionSyntheseDA();
}

void CompleterSectionSyntheseDA() {
  int32_t compteur = OrdreMaxSection("#");
  std::vector<std::string> noms;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DN_CODE, DN_LIB FROM DESTINATAIRE_NOTE ORDER BY DN_CODE");
       !q->Eof(); q->Next()) {
    const std::string lib = Trim(Texte(*q, "DN_LIB"));
    // A recipient labelled exactly like the fixed "Points en suspens" line gets its code added;
    // otherwise the fixed line would be taken for a duplicate and not added.
    // NettoyerSectionSyntheseDA takes this form apart again.
    noms.push_back(lib == "Points en suspens" ? lib + " (" + Trim(Texte(*q, "DN_CODE")) + ")" : lib);
  }
  for (const std::string& n : noms) AjouterLigneSelectionDA("#", n, true, compteur);
  AjouterLigneSelectionDA("#", "Synthèse des notes de cycles", true, compteur);
  // The same condition as in NettoyerSectionSyntheseDA, which would otherwise delete this line at
  // the next load.
  if (!KELBdd::CreerRequete(Dossier, "SELECT * FROM COMPTE_RECIPROQUE")->Eof())
    AjouterLigneSelectionDA("#", "Edition des comptes réciproques", true, compteur);
  AjouterLigneSelectionDA("#", "Points en suspens", true, compteur);
  AjouterLigneSelectionDA("#", "Contrôle de cohérence", true, compteur);
}

}  // namespace kel
