// The update steps of the extra-accounting values and the detail files (see EtapesExtraComptables.h).
#include "data/migration/EtapesExtraComptables.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "booklet/FichierDetail.h"
#include "data/migration/TExecuterDB.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const char* const Degre = "\xC2\xB0";

// The dossier accounting base of a step, closed when the step ends.
struct TBaseExtraComptable {
  TKELDataBase Base;
  explicit TBaseExtraComptable(const std::string& Fichier) {
    Base.SetName("DB_MAJ_D_COMPTA");
    Base.SetDatabaseName("DB_MAJ_D_COMPTA");
    std::string cabinet, dossier;
    ExtraireCabinetDossier(Fichier, cabinet, dossier);
    if (!InitBDDDossier(cabinet, dossier, &Base, Fichier, false))
      throw EGestion(Format("Erreur de connexion à la base %s !", Fichier));
  }
  ~TBaseExtraComptable() { Base.Close(); }
};

std::string RepertoireDossier(const std::string& Param) { return std::filesystem::path(Param).parent_path().string(); }

// Number of code points of a UTF-8 text.
size_t Longueur(const std::string& Texte) {
  return static_cast<size_t>(std::count_if(Texte.begin(), Texte.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The digit insertion on the codes of Motif. Longer codes first: "X°01" is free again before "X°1" takes it.
void InsererChiffreCodes(TKELDataBase& Base, const std::string& Motif) {
  std::vector<std::string> codes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Base, "SELECT DISTINCT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE " + EntreGuillemetsDoubles(Motif));
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("EC_CODE").AsString());
  }
  std::stable_sort(codes.begin(), codes.end(),
                   [](const std::string& a, const std::string& b) { return Longueur(a) > Longueur(b); });
  for (const std::string& code : codes)
    KELBdd::ExecuterSQL(Base, "UPDATE EXTRA_COMPTABLE SET EC_CODE = " + EntreGuillemetsDoubles(InsererChiffreIndice(code)) +
                                  " WHERE EC_CODE = " + EntreGuillemetsDoubles(code));
}

bool ExisteCode(TKELDataBase& Base, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE " + Condition);
  return !q->Eof();
}

// The code points of a UTF-8 text, ASCII letters in upper case.
std::u32string PointsMajuscules(const std::string& Texte) {
  std::u32string points;
  for (size_t i = 0; i < Texte.size();) {
    const auto o = static_cast<unsigned char>(Texte[i]);
    const size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? o : n == 2 ? (o & 0x1F) : n == 3 ? (o & 0x0F) : (o & 0x07);
    for (size_t k = 1; k < n && i + k < Texte.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(Texte[i + k]) & 0x3F);
    i += n;
    points += c >= 'a' && c <= 'z' ? c - 32 : c;
  }
  return points;
}

// A file name against a mask ("*" any text, "?" one character), letter case ignored.
bool NomSelonMasque(const std::string& Nom, const std::string& Masque) {
  const std::u32string n = PointsMajuscules(Nom), m = PointsMajuscules(Masque);
  size_t i = 0, j = 0, etoile = std::u32string::npos, reprise = 0;
  while (i < n.size()) {
    if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < m.size() && m[j] == U'*') {
      etoile = j++;
      reprise = i;
    } else if (etoile != std::u32string::npos) {
      j = etoile + 1;
      i = ++reprise;
    } else {
      return false;
    }
  }
  while (j < m.size() && m[j] == U'*') ++j;
  return j == m.size();
}

// The files of Repertoire whose names match Motif ("*" any text, "?" one character; case ignored), sorted.
std::vector<std::string> FichiersSelonMotif(const std::string& Repertoire, const std::string& Motif) {
  std::vector<std::string> fichiers;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Repertoire, ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (NomSelonMasque(e.path().filename().string(), Motif)) fichiers.push_back(e.path().string());
  }
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

}  // namespace

std::string InsererChiffreIndice(const std::string& Code) {
  const size_t p = Code.find(Degre);
  if (p == std::string::npos) return Code;
  return Code.substr(0, p + 2) + "0" + Code.substr(p + 2);
}

void TMajFormatIndice::Executer() {
  TBaseExtraComptable etape(Param);
  TKELDataBase& base = etape.Base;
  if (ExisteCode(base, "EC_CODE = \"VERSION#164\"")) return;
  InsererChiffreCodes(base, std::string("*") + Degre + "*");
  for (const std::string& fichier : FichiersSelonMotif(RepertoireDossier(Param), "*.DET")) {
    const std::filesystem::path chemin(fichier);
    const std::string nom = chemin.filename().string();
    if (nom.find(Degre) == std::string::npos) continue;
    std::error_code ec;
    std::filesystem::rename(chemin, chemin.parent_path() / InsererChiffreIndice(nom), ec);
  }
  KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (\"VERSION#164\", 0, "
                            "\"Identifiant interne de la Maj164 ne pas modifier\")");
}

void TMajFormatIndiceA15::Executer() {
  TBaseExtraComptable etape(Param);
  if (ExisteCode(etape.Base, "EC_CODE LIKE " + EntreGuillemetsDoubles(std::string("A15") + Degre + "001*"))) return;
  InsererChiffreCodes(etape.Base, std::string("A15") + Degre + "*");
}

void TMaj2902::Executer() {
  TBaseExtraComptable etape(Param);
  TKELDataBase& base = etape.Base;
  for (int i = 1; i <= 15; ++i)
    for (int j = 1; j <= 7; ++j)
      KELBdd::ExecuterSQL(base, Format("UPDATE EXTRA_COMPTABLE SET EC_CODE = %s WHERE EC_CODE = \"S2902%d%d\"",
                                       EntreGuillemetsDoubles(Format("S2902%s001%X%d", Degre, i, j)), i, j));
  // The page count is the key (code, month): written once, so that a second run does not fail on it.
  if (!ExisteCode(base, "EC_CODE = \"2902NBPAGE\" AND EC_MOIS = 0"))
    KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_V0, EC_MOIS) VALUES (\"2902NBPAGE\", 1, 0)");
}

void TMajRecup2069RCI_2016::Executer() {
  TBaseExtraComptable etape(Param);
  TKELDataBase& base = etape.Base;
  const auto existe = [&](std::initializer_list<const char*> Motifs) {
    for (const char* m : Motifs)
      if (ExisteCode(base, "EC_CODE LIKE " + EntreGuillemetsDoubles(m))) return true;
    return false;
  };
  if (!existe({"RCI_REP*", "SRCI_REP*", "RCI_RES*", "SRCI_RES*"}) ||
      existe({"RCI_OBL*", "RCI_DIS*", "RCI_AUT*", "RCI_CESS*", "RCI_ANT*"}))
    return;
  struct TLigneRCI {
    std::string Cle, Libelle;
    Currency Montant;
  };
  std::vector<TLigneRCI> lignes;
  const auto collecter = [&](const std::string& Groupe, int Nombre) {
    for (int i = 1; i <= Nombre; ++i) {
      const std::string suffixe = Format("%.2d", i);
      std::string libelle;
      {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            base, "SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " +
                      EntreGuillemetsDoubles(Groupe + "1" + suffixe));
        if (q->Eof()) continue;
        libelle = q->FieldByName("EC_LIB").AsString();
      }
      // The first three characters (code points) of the label.
      size_t fin = 0;
      for (int n = 0; n < 3 && fin < libelle.size(); ++n) {
        ++fin;
        while (fin < libelle.size() && (static_cast<unsigned char>(libelle[fin]) & 0xC0) == 0x80) ++fin;
      }
      const std::string cle = Trim(libelle.substr(0, fin));
      if (std::any_of(lignes.begin(), lignes.end(), [&](const TLigneRCI& l) { return l.Cle == cle; })) continue;
      Currency montant{};
      {
        std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
            base, "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = " +
                      EntreGuillemetsDoubles(Groupe + "3" + suffixe));
        if (!q->Eof() && !q->FieldByName("EC_V0").IsNull()) montant = q->FieldByName("EC_V0").AsCurrency();
      }
      lignes.push_back({cle, libelle, montant});
    }
  };
  collecter("RCI_REP_", 6);
  collecter("RCI_RES_", 20);
  static const std::vector<std::string> Obligatoires = {"CIR", "COR", "FAM", "CJV", "RTA", "PVM", "ART",
                                                        "BIO", "CIN", "CPE", "EXP", "PHO", "PTR", "PTZ"};
  static const std::vector<std::string> Disponibles = {"MEC", "CIC", "FOR", "APR", "AUD", "CAI", "CCI", "MAI", "RAC"};
  int obligatoire = 0, disponible = 0;
  for (const TLigneRCI& l : lignes) {
    std::string groupe;
    int rang = 0;
    if (std::find(Obligatoires.begin(), Obligatoires.end(), l.Cle) != Obligatoires.end()) {
      groupe = "RCI_OBL_";
      rang = ++obligatoire;
    } else if (std::find(Disponibles.begin(), Disponibles.end(), l.Cle) != Disponibles.end()) {
      groupe = "RCI_DIS_";
      rang = ++disponible;
    } else {
      continue;
    }
    const std::string suffixe = Format("%.2d", rang);
    // Yearly values (month 0), where the form reads them: the table gives the month no default.
    KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB) VALUES (" +
                                  EntreGuillemetsDoubles(groupe + "1" + suffixe) + ", 0, " + EntreGuillemetsDoubles(l.Libelle) + ")");
    KELBdd::ExecuterSQL(base, "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (" +
                                  EntreGuillemetsDoubles(groupe + "3" + suffixe) + ", 0, " + KELValSQL::Monnaie(l.Montant) + ")");
  }
}

void AjouterColonnesTaux(const std::string& Fichier) {
  TFichierDetail fichier = LireFichierDetail(Fichier);
  if (fichier.Lignes.empty()) return;
  std::string& entete = fichier.Lignes[0];
  const size_t aut2 = entete.find(" AUT2 DOUBLE;");
  if (aut2 == std::string::npos || entete.find(" AUT3 DOUBLE;") != std::string::npos) return;
  const size_t finTete = aut2 + std::string(" AUT2 DOUBLE;").size();
  const std::string tete = entete.substr(0, finTete);
  const auto n = static_cast<size_t>(std::count(tete.begin(), tete.end(), ';'));
  entete = tete + "(Taux n°6) AUT3 DOUBLE;(Taux n°7) AUT4 DOUBLE;" + entete.substr(finTete);
  for (size_t i = 1; i < fichier.Lignes.size(); ++i) {
    std::string& ligne = fichier.Lignes[i];
    // The first n fields, missing ones empty, so that the zeros always land in the new columns.
    std::string debut, reste = ligne;
    bool resteVide = true;
    for (size_t k = 0; k < n; ++k) {
      const size_t pv = reste.find(';');
      debut += (k == 0 ? "" : ";") + reste.substr(0, pv);
      reste = pv == std::string::npos ? std::string() : reste.substr(pv + 1);
    }
    resteVide = Trim(reste).empty();
    ligne = debut + (resteVide ? ";0;0" : ";0;0;" + reste);
  }
  EcrireFichierDetail(Fichier, fichier);
}

void TMajOG_DET::Executer() {
  const std::string repertoire = RepertoireDossier(Param);
  for (const char* motif : {"OGBA03_DET*1_2014.det", "OGBIC03_DET*1_2014.det", "OGBNC05_DET*_2014.det"})
    for (const std::string& fichier : FichiersSelonMotif(repertoire, motif)) AjouterColonnesTaux(fichier);
}

void TMaj2053DET::Executer() {
  TBaseExtraComptable etape(Param);
  RemplacerEnteteDetail(RepertoireDossier(Param), "2053_DET1-1_2017.det",
                  "Merci d'utiliser le bouton Détail des produits et charges exceptionnels,en interaction du cerfa "
                  "2053#(Libellé) LIBELLE TEXT(90);(Charges exceptionnelles) CE DOUBLE;(Produits exceptionnels) PE "
                  "DOUBLE|(Récup. détail) TRecup2053Detail;(Récup. solde) TRecup2053Soldes");
}

void TMaj2035A::Executer() {
  TBaseExtraComptable etape(Param);
  const std::string repertoire = RepertoireDossier(Param);
  RemplacerEnteteDetail(repertoire, "2035A_DET1-1_2017.det",
                  "Merci d'utiliser le bouton AF, en interaction du cerfa 2035A#(Libellé) LIBELLE TEXT(120);(Montant) "
                  "MONTANT DOUBLE|(Récup.) TRecup2035ADET1");
  RemplacerEnteteDetail(repertoire, "2035A_DET2-1_2017.det",
                  "Merci d'utiliser le bouton BP, en interaction du cerfa 2035A#(Libellé) LIBELLE TEXT(120);(Montant) "
                  "MONTANT DOUBLE|(Récup.) TRecup2035ADET2");
}

}  // namespace kel
