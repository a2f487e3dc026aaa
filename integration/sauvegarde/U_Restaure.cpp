// The restore engine: description of an archive, placement of its entries (with the checks and the staging
// the header describes), and the dossier restore with its commons records and bank identifiers.
#include "integration/sauvegarde/U_Restaure.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>

#include "data/KELBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/Fields.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/KELDossier.h"
#include "dossier/LogActionsUtilisateurs.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SauvRestaureSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "data/U_KELGestionBdd.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_SupprimerLienGED.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "integration/sauvegarde/SondeTable.h"
#include "integration/sauvegarde/U_RestaureReserves.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "yearend/payroll/DataModuleBDDPaie.h"

namespace kel {

namespace fs = std::filesystem;

namespace restaure {

TServicesRestauration& Services() {
  static TServicesRestauration s;
  return s;
}

// The component's SQL tools, or none (absent component, or refused in company-access mode).
std::unique_ptr<TKELOutils> OutilsSQL() {
  try {
    return CreerDialogueQuibClient<TKELOutils>(true);
  } catch (const EGestion& e) {
    KELLog::Ecrire("TRestaure.OutilsSQL", e.what());
    return nullptr;
  }
}

// The dossier's schema rebuilt from the dump "compta.gz" of Repertoire by the component's SQL tools.
void RestaurerDumpParOutilsSQL(const std::string& Schema, const std::string& Repertoire) {
  // The name reaches a DROP DATABASE on the server.
  if (!NomSchemaSQLValide(Schema)) throw EGestion(Format("Nom de base de données \"%s\" incorrect !", Schema));
  std::unique_ptr<TKELOutils> outils = OutilsSQL();
  if (!outils)
    throw EGestion("Les outils SQL ne sont pas disponibles : la restauration d'un dossier sur le serveur SQL est "
                   "impossible.");
  const TCompteSysteme compte = CompteSystemeSQL();
  if (!outils->ConnectMaintenance(compte.Utilisateur, compte.MotDePasse, ParametrageCommun().AdrSrvDossiers))
    throw EGestion("Connexion au serveur SQL impossible : la base du dossier n'a pas été restaurée.");
  if (outils->BaseExiste(Schema) && !outils->SupprimerBase(Schema))
    throw EGestion(Format("La base \"%s\" n'a pas pu être supprimée : la base du dossier n'a pas été restaurée.",
                          Schema));
  if (!outils->RestaurerBase(Repertoire + "/compta.gz", Schema))
    throw EGestion(Format("La restauration de la base \"%s\" depuis \"compta.gz\" a échoué.", Schema));
}

// The component's connection, which creates a dossier's schema on the server, can be made.
bool CreationSchemaPossible() {
  try {
    return CreerDialogueQuibClient<TIConnexion>(true) != nullptr;
  } catch (const EGestion& e) {
    KELLog::Ecrire("TRestaure.CreationSchemaPossible", e.what());
    return false;
  }
}

// The restored Jet bases carried into the dossier's existing schema on the dossier server.
void MigrerVersServeurDossiers(const std::string& CodeDossier, const TStringList& Bases) {
  if (!DossierExisteSurServeur(CodeDossier))
    throw EGestion(Format("Le dossier \"%s\" n'existe pas sur le serveur SQL.", CodeDossier));
  if (!SauvegarderRestaurerDonneesSQL(CodeDossier, tsrRestauration, Bases,
                                      LireMDPDossier(CodeCabinetEnCours(), CodeDossier)))
    throw EGestion(Format("La copie du dossier \"%s\" dans le serveur SQL a échoué.", CodeDossier));
  MarquerDossierMigre(CodeCabinetEnCours(), CodeDossier);
}

// The copy leaves the server's version tables alone: they take the versions of the restored files, which the
// reopening brings up to date like any older base.
void EcrireVersionsServeur(const std::string& CodeDossier, const TStringList& Bases, const std::string& Repertoire) {
  const TParametrageCommun& p = ParametrageCommun();
  const TCompteSysteme compte = CompteSystemeSQL();
  for (const std::string& base : Bases) {
    const std::string structure = "DB_" + base + ".STRUCT";
    int32_t version = 0;
    {
      std::unique_ptr<TKELDataBase> jet = KELBdd::CreerConnexion(Repertoire + "/" + base + ".MDB", "DB_" + base + "_Jet",
                                                                 true, "", RepertoireBase(), structure);
      auto q = KELBdd::CreerRequete(*jet, "SELECT MAX(VER_NUM) AS NUM FROM VERSION");
      if (!q->Eof()) version = q->Fields()[0]->AsInteger();
    }
    const std::string adresse = Trim(base.starts_with("D") ? p.AdrSrvDossiers : p.AdrSrvDonnees);
    const size_t deuxPoints = adresse.find(':');
    std::string port;
    int32_t n = 0;
    if (deuxPoints != std::string::npos && TryStrToInt(Trim(adresse.substr(deuxPoints + 1)), n))
      port = Trim(adresse.substr(deuxPoints + 1));
    std::unique_ptr<TKELDataBase> serveur = KELBdd::CreerConnexionMariaDB(
        "", adresse.substr(0, deuxPoints), port, compte.Utilisateur, compte.MotDePasse, RepertoireBase(), structure, false);
    const std::string schema = NomBaseMoteur(serveur->Moteur(), base + ".MDB", CodeCabinetEnCours(), CodeDossier);
    serveur = KELBdd::CreerConnexionMariaDB(schema, adresse.substr(0, deuxPoints), port, compte.Utilisateur,
                                            compte.MotDePasse, RepertoireBase(), structure, true);
    // The name as the structure makes it: a Linux server tells the cases of table names apart.
    const std::string table = KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(base);
    KELBdd::ExecuterSQL(*serveur, "DELETE FROM " + table);
    KELBdd::ExecuterSQL(*serveur, Format("INSERT INTO %s (VER_NUM) VALUES (%d)", table, version));
    if (base == "D_COMPTA") KELBdd::ExecuterSQL(*serveur, "UPDATE PARAMETRE_COMPTA SET PAR_CABDOS = \"\"");
  }
}

// The dossiers server address blanked for a while: the dossier then opens on the restored Jet files of its
// folder, not on the schema they are about to replace.
class TAdresseDossiersMasquee {
public:
  explicit TAdresseDossiersMasquee(bool Masquer) : FMasquee(Masquer), FAdresse(ParametrageCommun().AdrSrvDossiers) {
    if (FMasquee) ParametrageCommun().AdrSrvDossiers.clear();
  }
  ~TAdresseDossiersMasquee() {
    if (FMasquee) ParametrageCommun().AdrSrvDossiers = FAdresse;
  }
  TAdresseDossiersMasquee(const TAdresseDossiersMasquee&) = delete;
  TAdresseDossiersMasquee& operator=(const TAdresseDossiersMasquee&) = delete;

private:
  bool FMasquee;
  std::string FAdresse;
};

std::string Remplacer(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t p = Texte.find(De); p != std::string::npos; p = Texte.find(De, p + Par.size()))
    Texte.replace(p, De.size(), Par);
  return Texte;
}

bool MemeTexte(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

bool CommencePar(const std::string& Texte, const std::string& Debut) {
  return Texte.size() >= Debut.size() && MemeTexte(Texte.substr(0, Debut.size()), Debut);
}

// A folder as the rules compare it: "/" separators, no doubled one, rooted on "/", ending with "/".
std::string Dossier(std::string Chemin) {
  std::replace(Chemin.begin(), Chemin.end(), '\\', '/');
  std::string r = "/";
  for (char c : Chemin)
    if (c != '/' || r.back() != '/') r += c;
  if (r.back() != '/') r += '/';
  return r;
}

// The containing folder of a folder, ending with "/".
std::string Parent(const std::string& D) {
  std::string s = D;
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  const size_t p = s.rfind('/');
  return p == std::string::npos ? std::string("/") : s.substr(0, p + 1);
}

std::string Extension(const std::string& Nom) {
  const size_t p = Nom.rfind('.');
  return p == std::string::npos ? std::string() : UpperCase(Nom.substr(p));
}

bool EstEntier(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The payroll year of a payroll base name "D_PAIE<year>.MDB", "" when it has none.
std::string AnneePaie(const std::string& NomMaj) {
  if (NomMaj.rfind("D_PAIE", 0) != 0 || Extension(NomMaj) != ".MDB") return {};
  const std::string annee = Trim(NomMaj.substr(6, 4));
  return annee.size() == 4 && EstEntier(annee) ? annee : std::string();
}

// True when Chemin (a folder ending with "/") lies in Racine or below it, compared lexically.
bool SousRacine(const std::string& Chemin, const std::string& Racine) {
  if (Trim(Racine).empty()) return false;
  const std::string c = fs::path(Chemin).lexically_normal().string();
  std::string r = fs::path(Dossier(Racine)).lexically_normal().string();
  if (r.empty() || r.back() != '/') r += '/';
  return c.rfind(r, 0) == 0 && c.find("/../") == std::string::npos;
}

std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

// Columns of a table with their types, in the table's order.
std::vector<std::pair<std::string, TFieldType>> Colonnes(const std::string& Alias, const std::string& Table) {
  std::vector<std::pair<std::string, TFieldType>> r;
  auto q = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table + " WHERE 1=0");
  for (int i = 0; i < q->FieldCount(); ++i) r.emplace_back(q->Fields()[i]->FieldName(), q->Fields()[i]->DataType());
  return r;
}

// "NAME=VALUE" fields of a description line, split on Separateur.
std::map<std::string, std::string> Champs(const std::string& Texte, const std::string& Separateur) {
  std::map<std::string, std::string> r;
  size_t debut = 0;
  while (debut <= Texte.size()) {
    size_t fin = Texte.find(Separateur, debut);
    if (fin == std::string::npos) fin = Texte.size();
    const std::string champ = Texte.substr(debut, fin - debut);
    const size_t egal = champ.find('=');
    if (egal != std::string::npos) r[UpperCase(champ.substr(0, egal))] = champ.substr(egal + 1);
    debut = fin + Separateur.size();
  }
  return r;
}

// A list of pairs "new;old" applied at once to one integer column through Executer: each old identifier
// first goes to a marker no identifier uses, then each marker to its new identifier, so that a value is
// never taken for another pair's old one.
void Renumeroter(const std::function<void(const std::string&)>& Executer, const std::string& Table,
                 const std::string& Colonne, const TStringList& Paires) {
  std::vector<std::pair<int64_t, int64_t>> paires;
  for (const std::string& p : Paires) {
    const size_t pv = p.find(';');
    if (pv == std::string::npos) continue;
    const int64_t nouveau = std::stoll(p.substr(0, pv)), ancien = std::stoll(p.substr(pv + 1));
    if (nouveau != ancien) paires.emplace_back(nouveau, ancien);
  }
  const auto marqueur = [](size_t i) { return -1000000000LL - static_cast<int64_t>(i); };
  for (size_t i = 0; i < paires.size(); ++i)
    Executer(Format("UPDATE %s SET %s = %lld WHERE (%s = %lld)", Table, Colonne, static_cast<long long>(marqueur(i)),
                    Colonne, static_cast<long long>(paires[i].second)));
  for (size_t i = 0; i < paires.size(); ++i)
    Executer(Format("UPDATE %s SET %s = %lld WHERE (%s = %lld)", Table, Colonne, static_cast<long long>(paires[i].first),
                    Colonne, static_cast<long long>(marqueur(i))));
}


int32_t EntierOuZero(const std::string& Texte) {
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? n : 0;
}

// The payroll bases "D_PAIE*.mdb" of a payroll dossier folder (letter case ignored), in name order.
std::vector<std::string> BasesPaie(const std::string& Repertoire) {
  std::vector<std::string> bases;
  std::error_code ec;
  for (fs::directory_iterator it(Repertoire, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nom = UpperCase(it->path().filename().string());
    if (it->is_regular_file() && nom.rfind("D_PAIE", 0) == 0 && nom.size() > 4 && nom.substr(nom.size() - 4) == ".MDB")
      bases.push_back(it->path().string());
  }
  std::sort(bases.begin(), bases.end());
  return bases;
}

// The commons' synchronisation block of a SQL-hosted commons, ended whatever happens. Its mirror is the
// commons file a migrated firm may still hold; without it there is no block.
class TBlocSynchroRestaure {
public:
  TBlocSynchroRestaure() {
    const std::string miroir = ParametrageCommun().RepCommun + "/C_COMMUN.MDB";
    if (CommunsSansServeur() || !fs::exists(miroir)) return;
    FBase = &DataModuleBDDCommun().DatabaseC_COMMUN();
    FBase->DebutBlocSynchronisation(miroir, "", RepertoireBase(), "DB_C_COMMUN.STRUCT");
  }
  ~TBlocSynchroRestaure() { Finir(); }
  void Finir() {
    if (FBase == nullptr) return;
    TKELDataBase* base = std::exchange(FBase, nullptr);
    try {
      base->FinBlocSynchronisation();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TRestaure.RestaurerInfosDossier", MessageException(e));
    }
  }
  TBlocSynchroRestaure(const TBlocSynchroRestaure&) = delete;
  TBlocSynchroRestaure& operator=(const TBlocSynchroRestaure&) = delete;

private:
  TKELDataBase* FBase = nullptr;
};

// A dossier this restore made in the firm goes again when its accounting could not reach the server, so that
// no dossier is left between its files and the server. The deletion's own failure never hides the copy's.
void SupprimerDossierRestaure(const std::string& CodeCabinet, const std::string& CodeDossier) {
  try {
    TBlocSynchroRestaure bloc;
    if (KELDossier::Supprimer(CodeCabinet, CodeDossier) != aesdOk)
      KELLog::Ecrire("TRestaure.RestDossier", "Le dossier \"" + CodeDossier + "\" n'a pas pu être supprimé.");
  } catch (const std::exception& e) {
    KELLog::Ecrire("TRestaure.RestDossier", MessageException(e));
  }
}

// The commons' rows of one dossier in one table, each row's fields by name and its key as text: what the
// restore rewrites in the commons (the DOSSIER row, the dossier's banks, its bank statements and its user
// actions), read before it writes and written back when it fails.
struct TLignesCommuns {
  std::string Alias, Table;
  std::vector<std::string> Cle;  // the columns of the table's primary key
  bool Lues = false;             // false: the table could not be read, it is left alone
  struct TLigne {
    std::string Cle;
    std::vector<std::pair<std::string, Variant>> Valeurs;
  };
  std::vector<TLigne> Lignes;
};

std::string FiltreDossier(const std::string& CodeCabinet, const std::string& CodeDossier) {
  return "(CAB_CODE = " + Litteral(CodeCabinet) + ") AND (DOS_CODE = " + Litteral(CodeDossier) + ")";
}

std::string CleLigne(TKELDataSet& Ligne, const std::vector<std::string>& Cle) {
  std::string cle;
  for (const std::string& c : Cle) cle += Ligne.FieldByName(c).AsString() + '\x1f';
  return cle;
}

TLignesCommuns LireLignesCommuns(const std::string& Alias, const std::string& Table, std::vector<std::string> Cle,
                                 const std::string& CodeCabinet, const std::string& CodeDossier) {
  TLignesCommuns lignes{Alias, Table, std::move(Cle), false, {}};
  try {
    if (!KELBdd::ExisteTable(Alias, Table)) return lignes;
    auto q = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table + " WHERE " + FiltreDossier(CodeCabinet, CodeDossier));
    for (; !q->Eof(); q->Next()) {
      TLignesCommuns::TLigne ligne{CleLigne(*q, lignes.Cle), {}};
      for (int i = 0; i < q->FieldCount(); ++i)
        ligne.Valeurs.emplace_back(q->Fields()[i]->FieldName(), q->Fields()[i]->Value());
      lignes.Lignes.push_back(std::move(ligne));
    }
    lignes.Lues = true;
  } catch (const std::exception& e) {
    // A commons base this restore cannot read is one it does not write either (it is not open).
    KELLog::Ecrire("TRestaure.RestDossier", Table + " : " + MessageException(e));
  }
  return lignes;
}

// The rows written back as they were read: the ones the restore added removed, the others given their former
// values again (made again if gone). A failure is only reported, so that the restore's own error is the one the
// caller sees.
void RemettreLignesCommuns(const TLignesCommuns& Lignes, const std::string& CodeCabinet,
                           const std::string& CodeDossier) {
  if (!Lignes.Lues) return;
  try {
    std::set<std::string> avant;
    for (const auto& l : Lignes.Lignes) avant.insert(l.Cle);
    std::unique_ptr<TKELTable> table = KELBdd::CreerTable(Lignes.Alias, Lignes.Table, "PrimaryKey", true, mcComplet);
    std::vector<std::vector<Variant>> ajoutees;
    {
      std::string colonnes;
      for (const std::string& c : Lignes.Cle) colonnes += (colonnes.empty() ? "" : ", ") + c;
      auto q = KELBdd::CreerRequete(Lignes.Alias, "SELECT " + colonnes + " FROM " + Lignes.Table + " WHERE " +
                                                      FiltreDossier(CodeCabinet, CodeDossier));
      for (; !q->Eof(); q->Next()) {
        if (avant.count(CleLigne(*q, Lignes.Cle)) > 0) continue;
        std::vector<Variant> cle;
        for (const std::string& c : Lignes.Cle) cle.push_back(q->FieldByName(c).Value());
        ajoutees.push_back(std::move(cle));
      }
    }
    for (const auto& cle : ajoutees)
      if (table->FindKey(cle)) KELBdd::SupprimerEnreg(*table);
    for (const auto& ligne : Lignes.Lignes) {
      std::vector<Variant> cle;
      for (const std::string& c : Lignes.Cle)
        for (const auto& [nom, valeur] : ligne.Valeurs)
          if (UpperCase(nom) == c) cle.push_back(valeur);
      const bool trouvee = table->FindKey(cle);
      if (trouvee) KELBdd::EditerEnreg(*table);
      else KELBdd::AjouterEnreg(*table);
      for (const auto& [nom, valeur] : ligne.Valeurs) {
        const bool dansCle = std::find(Lignes.Cle.begin(), Lignes.Cle.end(), UpperCase(nom)) != Lignes.Cle.end();
        if (!trouvee || !dansCle) table->FieldByName(nom).SetValue(valeur);
      }
      KELBdd::ValiderEnreg(*table);
    }
  } catch (const std::exception& e) {
    KELLog::Signaler("TRestaure.RestDossier : les fiches " + Lignes.Table +
                     " du dossier n'ont pas pu être remises : " + MessageException(e));
  }
}

// The commons' rows read before the restore wrote them, kept as text beside the files it put in place, so that
// the cleaning after a killed restore writes them back. One field a line, every text in hexadecimal; the last
// line "FIN": a file cut while written is not one to write back (the rows were not rewritten yet).
std::string Hexa(const std::string& Texte) {
  static const char chiffres[] = "0123456789abcdef";
  std::string h;
  for (unsigned char c : Texte) {
    h += chiffres[c >> 4];
    h += chiffres[c & 15];
  }
  return h;
}

std::string DepuisHexa(const std::string& Hexa) {
  if (Hexa.size() % 2 != 0) throw EGestion("Fiches du dossier conservées illisibles.");
  const auto chiffre = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw EGestion("Fiches du dossier conservées illisibles.");
  };
  std::string t;
  for (size_t i = 0; i < Hexa.size(); i += 2) t += static_cast<char>(chiffre(Hexa[i]) * 16 + chiffre(Hexa[i + 1]));
  return t;
}

std::string BitsReel(double d) {
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return std::to_string(bits);
}

double ReelDesBits(const std::string& Texte) {
  const uint64_t bits = std::stoull(Texte);
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string EcrireValeur(const Variant& V) {
  const Variant::Contenu& c = V.Valeur();
  std::string texte;
  if (const bool* b = std::get_if<bool>(&c)) texte = *b ? "1" : "0";
  else if (const int64_t* i = std::get_if<int64_t>(&c)) texte = std::to_string(*i);
  else if (const double* d = std::get_if<double>(&c)) texte = BitsReel(*d);
  else if (const Currency* m = std::get_if<Currency>(&c)) texte = std::to_string(m->Brut());
  else if (const VarDate* t = std::get_if<VarDate>(&c)) texte = BitsReel(t->Valeur);
  else if (const std::string* s = std::get_if<std::string>(&c)) texte = Hexa(*s);
  return std::to_string(c.index()) + "\t" + texte;
}

Variant LireValeur(size_t Indice, const std::string& Texte) {
  switch (Indice) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant(Texte == "1");
    case 3: return Variant(static_cast<int64_t>(std::stoll(Texte)));
    case 4: return Variant(ReelDesBits(Texte));
    case 5: return Variant(Currency::DepuisBrut(std::stoll(Texte)));
    case 6: return Variant(VarDate{ReelDesBits(Texte)});
    case 7: return Variant(DepuisHexa(Texte));
    default: throw EGestion("Fiches du dossier conservées illisibles.");
  }
}

std::string EcrireLignesCommuns(const std::vector<TLignesCommuns>& Tables, const std::string& CodeCabinet,
                                const std::string& CodeDossier) {
  std::string f = "D\t" + Hexa(CodeCabinet) + "\t" + Hexa(CodeDossier) + "\n";
  for (const TLignesCommuns& t : Tables) {
    if (!t.Lues) continue;
    f += "T\t" + Hexa(t.Alias) + "\t" + Hexa(t.Table);
    for (const std::string& c : t.Cle) f += "\t" + Hexa(c);
    f += "\n";
    for (const auto& l : t.Lignes) {
      f += "L\t" + Hexa(l.Cle) + "\n";
      for (const auto& [nom, valeur] : l.Valeurs) f += "V\t" + Hexa(nom) + "\t" + EcrireValeur(valeur) + "\n";
    }
  }
  return f + "FIN\n";
}

// The rows of a file EcrireLignesCommuns wrote; false when it is cut short.
bool LireLignesCommunsGardees(const std::string& Fichier, std::vector<TLignesCommuns>& Tables,
                              std::string& CodeCabinet, std::string& CodeDossier) {
  std::ifstream f(Fichier, std::ios::binary);
  bool fin = false;
  for (std::string ligne; std::getline(f, ligne);) {
    std::vector<std::string> champs;
    for (size_t debut = 0;;) {
      const size_t tab = ligne.find('\t', debut);
      champs.push_back(ligne.substr(debut, tab - debut));
      if (tab == std::string::npos) break;
      debut = tab + 1;
    }
    const std::string& genre = champs[0];
    if (genre == "FIN") {
      fin = true;
      break;
    }
    if (genre == "D" && champs.size() == 3) {
      CodeCabinet = DepuisHexa(champs[1]);
      CodeDossier = DepuisHexa(champs[2]);
    } else if (genre == "T" && champs.size() >= 3) {
      TLignesCommuns t{DepuisHexa(champs[1]), DepuisHexa(champs[2]), {}, true, {}};
      for (size_t i = 3; i < champs.size(); ++i) t.Cle.push_back(DepuisHexa(champs[i]));
      Tables.push_back(std::move(t));
    } else if (genre == "L" && champs.size() == 2 && !Tables.empty()) {
      Tables.back().Lignes.push_back({DepuisHexa(champs[1]), {}});
    } else if (genre == "V" && champs.size() == 4 && !Tables.empty() && !Tables.back().Lignes.empty()) {
      Tables.back().Lignes.back().Valeurs.emplace_back(DepuisHexa(champs[1]),
                                                      LireValeur(std::stoul(champs[2]), champs[3]));
    } else {
      throw EGestion("Fiches du dossier conservées illisibles.");
    }
  }
  return fin && !CodeDossier.empty();
}

}  // namespace restaure

void DefinirServicesRestauration(TServicesRestauration Services) { restaure::Services() = std::move(Services); }

bool TRestaure::RemettreCommunsGardes(const std::string& Fichier) {
  std::vector<restaure::TLignesCommuns> tables;
  std::string cabinet, dossier;
  try {
    if (!restaure::LireLignesCommunsGardees(Fichier, tables, cabinet, dossier)) return false;
  } catch (const std::exception& e) {
    KELLog::Signaler("TRestaure : " + Fichier + " : " + MessageException(e));
    return false;
  }
  {
    restaure::TBlocSynchroRestaure bloc;
    for (const auto& lignes : tables) restaure::RemettreLignesCommuns(lignes, cabinet, dossier);
  }
  if (TKELTable* t = DataModuleBDDCommun().TableDOSSIER(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
  return true;
}

TRestaure::TRestaure() = default;
TRestaure::~TRestaure() = default;

bool TRestaure::NomPresent(const std::string& Nom) const {
  return std::any_of(ListeFichiersVRS.begin(), ListeFichiersVRS.end(),
                     [&](const std::string& n) { return n == UpperCase(Nom); });
}

bool TRestaure::D_PaiePresentDansVRS() const {
  return std::any_of(ListeFichiersVRS.begin(), ListeFichiersVRS.end(), [](const std::string& n) {
    const size_t p = n.find("D_PAIE");
    return p != std::string::npos && restaure::EstEntier(n.substr(6, 4));
  });
}

void TRestaure::InfosFicZIP(const std::string& NomFicZIP) {
  ListeFichiersVRS.clear();
  ListeMillesimesVRS.clear();
  NbFicRst = 0;
  if (CheminRest.empty()) CheminRest = NomFicZIP;
  if (!TEncryptedZipFile::IsValid(NomFicZIP))
    throw EGestion(Format("Le fichier \"%s\" n'est pas une archive !", NomFicZIP));
  std::string heure;
  {
    std::error_code ec;
    const auto t = fs::last_write_time(NomFicZIP, ec);
    if (!ec) {
      const std::time_t secondes = std::chrono::system_clock::to_time_t(
          std::chrono::time_point_cast<std::chrono::system_clock::duration>(t - fs::file_time_type::clock::now() +
                                                                            std::chrono::system_clock::now()));
      std::tm local{};
      localtime_r(&secondes, &local);
      char tampon[32];
      std::strftime(tampon, sizeof tampon, "%d/%m/%Y %H:%M:%S", &local);
      heure = tampon;
    }
  }
  TEncryptedZipFile zip;
  zip.Open(NomFicZIP, zmRead);
  NomFichierSVD.clear();
  for (int i = 0; i < zip.FileCount(); ++i) {
    std::string nom = zip.FileInfo(i).FileName;
    std::replace(nom.begin(), nom.end(), '\\', '/');
    nom = nom.substr(nom.rfind('/') == std::string::npos ? 0 : nom.rfind('/') + 1);
    if (nom.empty()) continue;
    ++NbFicRst;
    ListeFichiersVRS.push_back(UpperCase(nom));
    if (restaure::Extension(nom) == ".SVD") NomFichierSVD = nom.substr(0, nom.find('.'));
  }
  if (NumDos.empty()) NumDos = NomFichierSVD;
  FlagMDP = zip.FileCount() > 0 && (zip.FileInfo(0).Flag & 1) != 0;

  // Comment: masks " |" description " |" folders[;backup comment].
  const TParametrageCommun& p = ParametrageCommun();
  const std::string commentaire = zip.ObtenirCommentaire();
  std::string description, repertoires;
  const size_t barre1 = commentaire.find('|');
  if (barre1 != std::string::npos) {
    const size_t barre2 = commentaire.find('|', barre1 + 1);
    description = commentaire.substr(barre1 + 1, barre2 == std::string::npos ? std::string::npos : barre2 - barre1 - 1);
    if (barre2 != std::string::npos) repertoires = commentaire.substr(barre2 + 1);
  }
  if (Trim(repertoires).empty()) repertoires = p.RepCommun + ";" + p.RepCompta + ";" + p.RepEtat + ";" + p.RepPaie;
  TStringList elements;
  {
    size_t debut = 0;
    for (int n = 0; n < 4; ++n) {
      // A comment naming fewer than four folders leaves the others empty.
      if (debut > repertoires.size()) {
        elements.emplace_back();
        continue;
      }
      const size_t fin = repertoires.find(';', debut);
      elements.push_back(repertoires.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
      debut = fin == std::string::npos ? repertoires.size() + 1 : fin + 1;
    }
    CommentaireSvg = debut <= repertoires.size() ? repertoires.substr(debut) : std::string();
  }
  CISCommun = restaure::Dossier(elements[0]);
  CISCompta = restaure::Dossier(elements[1] + "/" + NumDos);
  CISEtat = restaure::Dossier(elements[2]);
  CISPaie = restaure::Dossier(elements[3] + "/" + NumDos);
  Comment = description + heure + " comprenant " + std::to_string(NbFicRst) + " fichier(s)";
  if (!NumDos.empty()) {
    std::set<std::string> annees;
    for (const std::string& n : ListeFichiersVRS)
      if (const std::string a = restaure::AnneePaie(n); !a.empty()) annees.insert(a);
    ListeMillesimesVRS.assign(annees.begin(), annees.end());
  }
}

void TRestaure::LanceUnZIP() {
  if (!TEncryptedZipFile::IsValid(CheminRest))
    throw EGestion(Format("Le fichier \"%s\" n'est pas une archive !", CheminRest));
  const TParametrageCommun& p = ParametrageCommun();
  // The password as typed, else in upper case (the form older versions asked for).
  std::string mdp = MotDePasse;
  {
    TEncryptedZipFile essai;
    essai.Open(CheminRest, zmRead);
    const bool chiffree = essai.FileCount() > 0 && (essai.FileInfo(0).Flag & 1) != 0;
    if (chiffree) {
      if (KELZip::TesterMotDePasseZip(CheminRest, mdp)) {
      } else if (KELZip::TesterMotDePasseZip(CheminRest, UpperCase(mdp))) {
        mdp = UpperCase(mdp);
      } else {
        throw EGestion("Mot de passe de l'archive incorrect !");
      }
    }
  }
  if (RepAncienFormat.empty()) RepAncienFormat = p.RepCompta + "/" + NumDos;
  const std::string recepteur = NumDosRecep.empty() ? NumDos : NumDosRecep;
  std::string plaq;
  {
    const std::string nomArchive = fs::path(CheminRest).filename().string();
    if (restaure::CommencePar(nomArchive, "Plaq")) {
      const std::string partie = nomArchive.substr(4, nomArchive.find('.') == std::string::npos
                                                          ? std::string::npos
                                                          : nomArchive.find('.') - 4);
      // The statements folder of that radical, whatever the letter case it was made in ("PERS" for "Pers").
      if (partie != "VR") plaq = fs::path(KELFichier::TrouverSansCasse(p.RepEtat + "/" + partie)).filename().string() + "/";
    }
  }

  struct TEntreePlacee {
    int Index;
    std::string Dossier;
    std::string Nom;
  };
  std::vector<TEntreePlacee> plan;
  TEncryptedZipFile zip(mdp);
  zip.Open(CheminRest, zmRead);
  bool marquePaie = false;
  for (int i = 0; i < zip.FileCount(); ++i) {
    std::string stocke = zip.FileInfo(i).FileName;
    std::replace(stocke.begin(), stocke.end(), '\\', '/');
    if (!stocke.empty() && stocke.back() == '/') continue;  // a folder entry: folders are made as needed
    const size_t barre = stocke.rfind('/');
    const std::string nom = barre == std::string::npos ? stocke : stocke.substr(barre + 1);
    std::string dossier = barre == std::string::npos ? std::string() : stocke.substr(0, barre + 1);
    const std::string NOM = UpperCase(nom), ext = restaure::Extension(nom);
    if (nom.empty() || nom == "." || nom == "..") throw EGestion(Format("Nom de fichier invalide dans l'archive : \"%s\" !", stocke));
    if (dossier.empty())
      dossier = (ext == ".VRE" || ext == ".CMT") && !RestCpta ? p.RepEtat + "/" + plaq : RepAncienFormat + "/";
    dossier = restaure::Dossier(dossier);

    const auto avec = [this](TTypeAppli a) { return AppliARestaurer.count(a) > 0; };
    bool extraire = true;
    if (NOM == "D_COMPTA.MDB") extraire = avec(aCompta);
    else if (ext == ".DET") extraire = avec(aCompta) || avec(aPlaq);
    else if (NOM == "D_IMMO.MDB") extraire = avec(aImmo);
    else if (NOM == "D_REVISION.MDB") extraire = avec(aORI);
    else if (NOM == "D_DSN.MDB") extraire = RestaurerDsn;
    else if (NOM.rfind("D_PAIE", 0) == 0 && ext == ".MDB") {
      const std::string annee = restaure::AnneePaie(NOM);
      if (!avec(aPaie) || annee.empty()) {
        extraire = false;
        if (!avec(aPaie)) marquePaie = false;
      } else if (RestaurerDerMillesime && !ListeMillesimesVRS.empty() && annee != ListeMillesimesVRS.back()) {
        extraire = false;
        marquePaie = false;
      } else {
        marquePaie = true;
      }
    }
    if (!extraire) continue;

    std::string destination;
    if (ext == ".SVD") destination = restaure::Dossier(p.RepTemporaire);
    else if (restaure::MemeTexte(dossier, CISCommun)) destination = restaure::Dossier(p.RepCommun);
    else if (restaure::MemeTexte(restaure::Parent(dossier), restaure::Parent(CISCompta)) && !marquePaie)
      destination = restaure::Dossier(p.RepCompta + "/" + recepteur);
    else if (restaure::CommencePar(dossier, CISEtat))
      destination = restaure::Dossier(p.RepEtat) + dossier.substr(CISEtat.size());
    else if (restaure::MemeTexte(dossier, CISPaie)) destination = restaure::Dossier(p.RepPaie + "/" + recepteur);
    else destination = dossier;

    const bool permise = ext == ".SVD" ? restaure::SousRacine(destination, p.RepTemporaire)
                                       : restaure::SousRacine(destination, p.RepCommun) ||
                                             restaure::SousRacine(destination, p.RepCompta) ||
                                             restaure::SousRacine(destination, p.RepEtat) ||
                                             restaure::SousRacine(destination, p.RepPaie);
    if (!permise)
      throw EGestion(Format("Restauration refusée : le fichier \"%s\" de l'archive serait écrit dans \"%s\", hors des "
                            "répertoires de l'environnement. Aucun fichier n'a été restauré.",
                            stocke, destination));
    plan.push_back({i, destination, nom});
  }

  // Every entry is first written beside its destination in a private folder, and the files are put in place
  // only when all of them were read whole; the files they replace stay in that folder until the restore is over.
  ValiderRestauration();
  auto remplacements = std::make_unique<TRemplacements>();
  zip.OnProgress = SurProgressionZipFile;
  try {
    for (const TEntreePlacee& e : plan) {
      std::error_code ec;
      fs::create_directories(e.Dossier, ec);
      if (ec || !fs::is_directory(e.Dossier))
        throw EGestion(Format("Impossible de créer le répertoire \"%s\" !", e.Dossier));
      TRemplacements::TReserve& reserve = remplacements->Pour(e.Dossier);
      NumFicRstEnCours = e.Index + 1;
      zip.Extract(e.Index, reserve.Chemin.string(), false);
    }
    std::vector<fs::path> retires;
    for (const std::string& f : FichiersRetires) {
      const fs::path fichier = KELFichier::TrouverSansCasse(f);
      std::error_code ec;
      if (!fs::exists(fichier, ec)) continue;
      remplacements->Pour(fichier.parent_path());
      retires.push_back(fichier);
    }
    zip.Close();
    remplacements->Marquer(true);
    // Every file about to be removed or replaced is kept first: one that cannot be stops the restore before any
    // file changed.
    for (const fs::path& fichier : retires) TRemplacements::Garder(remplacements->Pour(fichier.parent_path()), fichier);
    for (const TEntreePlacee& e : plan) {
      TRemplacements::TReserve& reserve = remplacements->Pour(e.Dossier);
      if (fs::exists(reserve.Chemin / e.Nom))
        TRemplacements::Garder(reserve, KELFichier::TrouverSansCasse((reserve.Dossier / e.Nom).string()));
    }
    // The removed files go first: an entry of the archive may bring the same name back.
    for (const fs::path& fichier : retires) {
      TRemplacements::Garder(remplacements->Pour(fichier.parent_path()), fichier);
      std::error_code ec;
      fs::remove(fichier, ec);
    }
    for (const TEntreePlacee& e : plan) {
      TRemplacements::TReserve& reserve = remplacements->Pour(e.Dossier);
      const fs::path source = reserve.Chemin / e.Nom;
      if (!fs::exists(source)) continue;  // the same name twice: the last one was kept
      // A file of that name in another letter case is the one replaced.
      const fs::path cible = KELFichier::TrouverSansCasse((reserve.Dossier / e.Nom).string());
      TRemplacements::Garder(reserve, cible);
      std::error_code ec;
      fs::rename(source, cible, ec);
      if (ec) throw EGestion(Format("Impossible de restaurer le fichier \"%s\" : %s", cible.string(), ec.message()));
    }
    if (!FMarqueJusquALaFin) remplacements->Marquer(false);
  } catch (...) {
    remplacements->Liberer(true);
    zip.Close();
    throw;
  }
  FRemplacements = std::move(remplacements);
}

bool TRestaure::DossierLibreCompta(const std::string& CabCode, const std::string& DosCode) {
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_BLOQUE FROM DOSSIER WHERE (CAB_CODE = " +
                                                   restaure::Litteral(CabCode) + ") AND (DOS_CODE = " +
                                                   restaure::Litteral(DosCode) + ")");
  return q->Eof() || q->Fields()[0]->AsString() == "0" || q->Fields()[0]->AsString().empty();
}

bool TRestaure::DossierLibrePaie(const std::string& CabCode, const std::string& DosCode) {
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_BLOQUE_PAIE FROM DOSSIER WHERE (CAB_CODE = " +
                                                   restaure::Litteral(CabCode) + ") AND (DOS_CODE = " +
                                                   restaure::Litteral(DosCode) + ")");
  return q->Eof() || q->Fields()[0]->AsString() == "0" || q->Fields()[0]->AsString().empty();
}

std::string TRestaure::RepDossierRecepteur() const {
  return ParametrageCommun().RepCompta + "/" + NomRepertoireDossier(CodeCabinet, CodeDossier);
}

void TRestaure::RenumeroterColonne(const std::string& Base, const std::string& Table, const std::string& Colonne,
                                   const TStringList& Paires) {
  restaure::Renumeroter([&](const std::string& Sql) { KELBdd::ExecuterSQL(Base, Sql); }, Table, Colonne, Paires);
}

void TRestaure::RestaurerModelesPlaquette(const std::string& FichierSVD) {
  std::vector<std::string> lignes;
  {
    std::ifstream f(KELFichier::TrouverSansCasse(FichierSVD), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::stringstream flux(restaure::Remplacer(pagescode::DepuisANSI(s.str()), "\r\n", "\n"));
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  }
  const auto colonnesModele = restaure::Colonnes("DB_C_COMPTA", "MODELE");
  const auto colonnesInfos = restaure::Colonnes("DB_C_COMPTA", "INFOS_MODELE");
  // The commons' own numbering: the next codes after the largest ones.
  const auto suivant = [](const char* Table, const char* Colonne) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT MAX(%s) FROM %s", Colonne, Table));
    const std::string plus = q->Eof() ? std::string() : Trim(q->Fields()[0]->AsString());
    return (restaure::EstEntier(plus) ? std::stoll(plus) : 0) + 1;
  };
  long long codeModele = suivant("MODELE", "MOD_CODE"), codeInfo = suivant("INFOS_MODELE", "IM_CODE");
  // A row's column list and value list, the given codes in place of the archive's.
  const auto insertion = [](const char* Table, const std::vector<std::pair<std::string, TFieldType>>& Colonnes,
                            std::map<std::string, std::string> Champs,
                            const std::vector<std::pair<std::string, long long>>& Codes) {
    for (const auto& [colonne, code] : Codes) Champs[colonne] = std::to_string(code);
    std::string noms, valeurs;
    for (const auto& [colonne, type] : Colonnes) {
      const auto it = Champs.find(UpperCase(colonne));
      if (it == Champs.end()) continue;
      noms += (noms.empty() ? "" : ", ") + colonne;
      valeurs += (valeurs.empty() ? "" : ", ") + KELValSQL::ValeurChamp(type, it->second);
    }
    return Format("INSERT INTO %s (%s) VALUES (%s)", Table, noms, valeurs);
  };
  std::map<std::string, long long> nouveauxCodes;  // archive's model code -> new code
  std::set<long long> remplaces;
  std::vector<std::string> modeles, infos;
  for (const std::string& l : lignes) {
    if (l.rfind("#MODELE#", 0) == 0) {
      auto champs = restaure::Champs(l.substr(8), "¤");
      auto existant = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MOD_CODE FROM MODELE WHERE (MOD_LIB = " +
                                                              restaure::Litteral(champs["MOD_LIB"]) + ")");
      if (!existant->Eof() && restaure::EstEntier(Trim(existant->Fields()[0]->AsString())))
        remplaces.insert(std::stoll(Trim(existant->Fields()[0]->AsString())));
      nouveauxCodes[Trim(champs["MOD_CODE"])] = codeModele;
      modeles.push_back(insertion("MODELE", colonnesModele, champs, {{"MOD_CODE", codeModele}}));
      ++codeModele;
    } else if (l.rfind("#INFOS_MODELE#", 0) == 0) {
      auto champs = restaure::Champs(l.substr(14), "¤");
      const auto modele = nouveauxCodes.find(Trim(champs["MOD_CODE"]));
      if (modele == nouveauxCodes.end())
        throw EGestion(Format("Les informations du modèle \"%s\" précèdent leur modèle dans la sauvegarde : les modèles "
                              "de la plaquette n'ont pas été restaurés.",
                              Trim(champs["MOD_CODE"])));
      infos.push_back(insertion("INFOS_MODELE", colonnesInfos, champs, {{"MOD_CODE", modele->second}, {"IM_CODE", codeInfo}}));
      ++codeInfo;
    }
  }
  if (modeles.empty()) return;
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_COMPTA");
  if (base == nullptr) throw EGestion("Les communs comptables ne sont pas ouverts : les modèles de la plaquette n'ont pas été restaurés.");
  TBlocEcriture bloc = TBlocEcriture::SurBase(*base, false);
  for (const std::string& sql : modeles) KELBdd::ExecuterSQL("DB_C_COMPTA", sql);
  for (const long long code : remplaces) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("DELETE FROM MODELE WHERE (MOD_CODE = %lld)", code));
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("DELETE FROM INFOS_MODELE WHERE (MOD_CODE = %lld)", code));
  }
  for (const std::string& sql : infos) KELBdd::ExecuterSQL("DB_C_COMPTA", sql);
  bloc.Terminer();
}

void TRestaure::RenumeroterDocumentsGED(const std::vector<std::pair<int64_t, int64_t>>& Correspondances) {
  struct TColonne {
    const char* Base;
    const char* Table;
    const char* Colonne;
    bool Texte;  // stored as "GED;" + identifier
  };
  static const TColonne colonnes[] = {
      {"DB_D_COMPTA", "ECRITURE", "ECR_GED", true},
      {"DB_D_COMPTA", "LIGNE_ECRITURE", "LE_GED", true},
      {"DB_D_COMPTA", "HISTO_ECRITURE", "HE_GED", true},
      {"DB_D_COMPTA", "HISTO_LIGNE_ECRITURE", "HLE_GED", true},
      {"DB_D_COMPTA", "CERFA_TVA", "CT_DAA_ID", false},
      {"DB_D_COMPTA", "CORRESP_MODELES_CYCLES", "DAA_ID_MODELE", false},
      {"DB_D_COMPTA", "CORRESP_MODELES_CYCLES", "DAA_ID_DOCUMENT", false},
      {"DB_D_COMPTA", "DOCUMENT_COMPTE", "DAA_ID", false},
      {"DB_D_COMPTA", "DOCUMENT_CYCLE", "DAA_ID", false},
      {"DB_D_COMPTA", "RELEVE_BQ", "DAA_ID", false},
      {"DB_D_IMMO", "IMMOBILISATIONS", "IM_DAA_ID", false},
      {"DB_D_REVISION", "ABO_REPART", "DAA_ID", false},
      {"DB_D_REVISION", "CREANCE", "DAA_ID", false},
      {"DB_D_REVISION", "CREDIT_BAIL", "CB_DAA_ID", false},
      {"DB_D_REVISION", "EMPRUNT", "EMP_DAA_ID", false},
      {"DB_D_REVISION", "PARAM_CHARG_SOCIALES", "DAA_ID", false},
      {"DB_D_REVISION", "RAP_DADS", "DAA_ID", false},
      {"DB_D_REVISION", "SUB_EQUIP", "DAA_ID", false},
      {"DB_D_REVISION", "TRANSFERT_CHARGE", "DAA_ID", false},
      {"DB_D_REVISION", "VMP", "DAA_ID", false},
      {"DB_D_REVISION", "FAC_ECRITURE", "FAC_GED", true}};
  const TKELDataBase* compta = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  const std::string longueur =
      compta != nullptr && compta->Moteur() != nullptr && compta->Moteur()->NomMoteur() == "Jet" ? "LEN" : "LENGTH";
  // Each old identifier first goes to a marker no document has, then each marker to its new identifier.
  const auto marqueur = [](size_t i) { return -1000000000LL - static_cast<long long>(i); };
  for (const TColonne& c : colonnes) {
    if (TKELDataBase::ChercherDataBase(c.Base) == nullptr || !KELBdd::ExisteTable(c.Base, c.Table)) continue;
    const auto valeur = [&c](long long id) {
      return c.Texte ? "\"GED;" + std::to_string(id) + "\"" : std::to_string(id);
    };
    for (size_t i = 0; i < Correspondances.size(); ++i) {
      const long long ancien = Correspondances[i].first;
      std::string condition = "(" + std::string(c.Colonne) + " = " + valeur(ancien) + ")";
      // A text reference may also end with a blank and the identifier; a number never holds a blank.
      if (c.Texte)
        condition += Format(" OR (RIGHT(%s, %s(%lld) + 1) = \" %lld\")", c.Colonne, longueur, ancien, ancien);
      KELBdd::ExecuterSQL(c.Base, Format("UPDATE %s SET %s = %s WHERE %s", c.Table, c.Colonne, valeur(marqueur(i)),
                                         condition));
    }
    for (size_t i = 0; i < Correspondances.size(); ++i)
      KELBdd::ExecuterSQL(c.Base, Format("UPDATE %s SET %s = %s WHERE (%s = %s)", c.Table, c.Colonne,
                                         valeur(Correspondances[i].second), c.Colonne, valeur(marqueur(i))));
  }
}

void TRestaure::RecupererDocumentsGED(const std::string& CheminDoc, const std::string& ArboGedCh, int32_t ArboGedId,
                                      bool DocumentCrypte) {
  TStringList documents;
  std::error_code ec;
  for (fs::directory_iterator it(CheminDoc, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string nom = it->path().filename().string();
    if (nom.find(".LUE") != std::string::npos || nom.find(".vrs") != std::string::npos) continue;
    documents.push_back(it->path().string());
  }
  std::sort(documents.begin(), documents.end());
  const TServicesRestauration& services = restaure::Services();
  std::vector<int64_t> nouveaux;
  if (services.ArchiverMultiDocuments) {
    nouveaux = services.ArchiverMultiDocuments(documents, ArboGedId, ArboGedCh, DocumentCrypte);
  } else {
    TDocora docora;
    docora.DocCrypte = DocumentCrypte;
    const std::vector<int32_t> ids =
        docora.ArchiverMultiDocuments(documents, ArboGedId, ArboGedCh, tegN, "Appli=Comptabilité", true);
    nouveaux.assign(ids.begin(), ids.end());
  }
  // The store gives 0 to every document when its component cannot be reached: no document was filed, and the
  // references keep their identifiers so that a resumed transfer can still renumber them.
  const bool injoignable =
      !nouveaux.empty() && std::all_of(nouveaux.begin(), nouveaux.end(), [](int64_t id) { return id == 0; });
  for (int64_t& id : nouveaux)
    if (id <= 0) id = -1;
  std::vector<std::pair<int64_t, int64_t>> correspondances;
  int echecs = 0;
  for (size_t i = 0; i < documents.size(); ++i) {
    const std::string nom = fs::path(documents[i]).filename().string();
    int64_t ancien = 0;
    const int64_t nouveau = i < nouveaux.size() ? nouveaux[i] : -1;
    if (!TryStrToInt64(nom.substr(0, nom.find('_')), ancien) ||
        std::any_of(correspondances.begin(), correspondances.end(), [&](const auto& p) { return p.first == ancien; })) {
      ++echecs;
      continue;
    }
    correspondances.emplace_back(ancien, nouveau);
    if (nouveau == -1) {
      ++echecs;
      continue;
    }
    fs::rename(documents[i], documents[i] + ".LUE", ec);
    if (ec) KELLog::Ecrire("Rename", "Erreur lors du renommage de " + documents[i]);
  }
  if (echecs > 0)
    KelMessageDlg::Afficher(Format("%d document(s) n'ont pas pu être archivé(s) dans la GED.", echecs), mtInformation,
                            mbOKSeul);
  if (!injoignable) RenumeroterDocumentsGED(correspondances);
}

bool TRestaure::RestDossier() {
  const TServicesRestauration& services = restaure::Services();
  if (NumDosRecep.empty()) NumDosRecep = NumDos;
  SeparerPremierElement(NumDosRecep, CodeCabinet, CodeDossier);
  const bool compta = AppliARestaurer.count(aCompta) > 0;

  if (!RTAuto) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE (CAB_CODE = " +
                                                     restaure::Litteral(CodeCabinet) + ") AND (DOS_CODE = " +
                                                     restaure::Litteral(CodeDossier) + ")");
    if (!q->Eof()) {
      const std::string sirenDossier = Trim(q->Fields()[0]->AsString());
      std::vector<std::string> lignes;
      {
        std::string texte = restaure::Remplacer(Comment, "\r\n", "\n");
        std::stringstream flux(texte);
        for (std::string l; std::getline(flux, l);) lignes.push_back(l);
      }
      std::string raison, siren;
      bool avecRaison = false, avecSiren = false;
      if (lignes.size() == 4) {
        if (lignes[1].rfind("Raison sociale : ", 0) == 0) {
          raison = lignes[1].substr(17);
          avecRaison = true;
        }
        if (lignes[2].rfind("Siren : ", 0) == 0) {
          siren = Trim(lignes[2].substr(8));
          avecSiren = true;
        }
      }
      if (avecSiren && !siren.empty() && siren != sirenDossier) {
        KelMessageDlg::Afficher(Format("Restauration impossible !\r\nLe dossier \"%s\" est déjà présent mais le SIREN de "
                                       "la sauvegarde n'est pas identique !",
                                       CodeDossier),
                                mtInformation, mbOKSeul);
        return false;
      }
      // Only a refusal stops. Without an operator the restore goes on, and the answer the report gives for
      // the question is the one taken: Yes.
      const auto refuse = [](int reponse) { return reponse == mrNo || reponse == mrCancel; };
      const uint16_t sansOperateur = KELModal::OperateurPresent() ? 0 : static_cast<uint16_t>(mrYes);
      if (refuse(KelMessageDlg::Afficher(Format("Le dossier \"%s\" est déjà présent, la restauration va écraser les "
                                                "données en cours.\r\nEtes-vous sûr de vouloir continuer ?",
                                                CodeDossier),
                                         mtWarning, mbYesNo, 0, sansOperateur)))
        return false;
      if (avecRaison && raison != NomDossierCode(CodeCabinet, CodeDossier) &&
          refuse(KelMessageDlg::Afficher("La raison sociale de la sauvegarde dossier ne correspond pas à celle saisie "
                                         "sur le dossier !\r\nEtes-vous sûr de vouloir continuer ?",
                                         mtWarning, mbYesNo, 0, sansOperateur)))
        return false;
      if (compta && TConnexionDossier::VerifierUtilisateursConnectes(true, DossierOuvert(), CodeCabinet, CodeDossier,
                                                                     false, false))
        return false;
    }
  }

  // The payroll paths are built before anything is closed or deleted: an empty payroll folder refuses them.
  const bool rapportEnPaie = AppliEnCours().count(aCompta) == 0;
  std::string repPaie, repRapportPaie;
  try {
    if (AppliARestaurer.count(aPaie) > 0) repPaie = RepDossierPaie(CodeCabinet, CodeDossier);
    if (rapportEnPaie) repRapportPaie = RepDossierPaie(CodeCabinetEnCours(), CodeDossier);
  } catch (const EGestion&) {
    ErreurRestauration = true;
    throw;
  }

  if (AppliEnCours().count(aPaie) > 0) Millesime = std::to_string(MillesimePaie());
  if (DossierOuvert()) FermerDossierGeneral(AppliEnCours(), false);

  const TParametrageCommun& p = ParametrageCommun();
  if (AppliARestaurer.count(aPaie) > 0) {
    const std::string dernier = services.DernierMillesimePaie ? services.DernierMillesimePaie(repPaie)
                                                              : DernierMillesimePaieDossier(repPaie);
    RestaurerDsn = !ListeMillesimesVRS.empty() && ListeMillesimesVRS.back() >= dernier;
  }
  DossierSupprime = false;
  const std::string rapport =
      (rapportEnPaie ? repRapportPaie : p.RepCompta + "/" + NomRepertoireDossier(CodeCabinetEnCours(), CodeDossier)) +
      "/ErreursSauvegarde.rpt";
  // The former anomaly report (and the DSN base the archive replaces) go with the extraction, so that an archive
  // that cannot be restored leaves them too.
  FichiersRetires = {rapport};
  if (RestaurerDsn) FichiersRetires.push_back(repPaie + "/D_DSN.mdb");
  ErreurRestauration = false;
  // What a restore killed on this dossier left is undone first, its rows too: the rows read next are then the
  // dossier's own, not the killed restore's.
  if (fs::is_directory(RepDossierRecepteur())) NettoyerRestaurationsAbandonnees(RepDossierRecepteur());
  // The commons' rows of the dossier as they stand, written back if the restore fails once it began to
  // rewrite them: the DOSSIER row and the banks in the commons, the bank statements and the user actions in
  // the accounting commons.
  std::vector<restaure::TLignesCommuns> communsAvant;
  communsAvant.push_back(restaure::LireLignesCommuns("DB_C_COMMUN", "DOSSIER", {"CAB_CODE", "DOS_CODE"}, CodeCabinet,
                                                     CodeDossier));
  communsAvant.push_back(restaure::LireLignesCommuns("DB_C_COMMUN", "BANQUE", {"BQE_CODE"}, CodeCabinet, CodeDossier));
  if (compta) {
    communsAvant.push_back(
        restaure::LireLignesCommuns("DB_C_COMPTA", "KEL_BANQUE", {"KEL_CODE"}, CodeCabinet, CodeDossier));
    communsAvant.push_back(
        restaure::LireLignesCommuns("DB_C_COMPTA", "LOG_ACTION_UTILISATEUR", {"LAC_CODE"}, CodeCabinet, CodeDossier));
  }
  bool aDefaire = false;
  // The commons alone are written back on a firm whose dossiers live on the server, and only until the server's
  // copy of the dossier is touched: from then on they describe what the server holds.
  bool communsADefaire = false;
  try {
    // A firm whose dossiers live on a SQL server needs the SQL tools to keep the dossier's accounting: without
    // them nothing is extracted rather than leaving a dossier without it.
    const bool serveurDossiers = compta && !CommunsSansServeur();
    // A Jet archive goes into the dossier's schema on the server: the existing one, or one made for a dossier
    // new to the firm or whose schema the restore replaces whole (accounting, fixed assets and revision
    // tools). A dossier of the firm still held in files stays in files.
    bool surServeur = false, dossierNouveau = false, remplacerSchema = false, creerSchema = false;
    if (serveurDossiers) {
      if (!NomSchemaSQLValide(SchemaComptaDossier(CodeDossier)))
        throw EGestion(Format("Nom de base de données \"%s\" incorrect !", SchemaComptaDossier(CodeDossier)));
      if (!Compta_gzPresentDansVRS()) {
        surServeur = DossierExisteSurServeur(CodeDossier);
        dossierNouveau = KELBdd::CompterNbEnregRequete(
                             "DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE (CAB_CODE = " +
                                                restaure::Litteral(CodeCabinet) + ") AND (DOS_CODE = " +
                                                restaure::Litteral(CodeDossier) + ")") == 0;
        remplacerSchema = surServeur && AppliARestaurer.count(aImmo) > 0 && AppliARestaurer.count(aORI) > 0;
        creerSchema = remplacerSchema || (dossierNouveau && !surServeur);
      }
      const bool possible = Compta_gzPresentDansVRS()
                                ? services.RestaurerDumpMariaDB || restaure::OutilsSQL() != nullptr
                                : !creerSchema || restaure::CreationSchemaPossible();
      if (!possible)
        throw EGestion("Les outils SQL ne sont pas disponibles : la restauration d'un dossier sur le serveur SQL est "
                       "impossible.");
    } else if (compta && Compta_gzPresentDansVRS() && !D_ComptaPresentDansVRS()) {
      throw EGestion("Cette sauvegarde contient la base MariaDB du dossier (compta.gz) : elle ne peut être restaurée "
                     "que sur un serveur SQL.");
    }
    // The files of a dossier held in files are undone by a next run until the restore's last step (commons
    // rewritten, bases brought to the program's structure): the mark stays, with the rows it will rewrite.
    FMarqueJusquALaFin = !serveurDossiers;
    try {
      LanceUnZIP();
    } catch (...) {
      FMarqueJusquALaFin = false;
      throw;
    }
    FMarqueJusquALaFin = false;
    aDefaire = !serveurDossiers;
    if (aDefaire && FRemplacements)
      FRemplacements->GarderCommuns(RepDossierRecepteur(),
                                    restaure::EcrireLignesCommuns(communsAvant, CodeCabinet, CodeDossier));
    if (fs::exists(rapport)) {
      std::ifstream f(rapport, std::ios::binary);
      std::stringstream s;
      s << f.rdbuf();
      const std::string texte = pagescode::DepuisANSI(s.str());
      if (ContinuerMalgreAnomalies) {
        TStringList lignes;
        std::stringstream flux(restaure::Remplacer(texte, "\r\n", "\n"));
        for (std::string l; std::getline(flux, l);) lignes.push_back(l);
        if (!ContinuerMalgreAnomalies(TitreAnomalies, lignes)) {
          AnnulerRestauration();
          return false;
        }
      } else if (KelMessageDlg::Afficher(std::string(TitreAnomalies) + "\r\n" + texte, mtWarning, mbOKCancel) != mrOk) {
        // Refused: the dossier stays as it was rather than hold files of a backup nobody accepted.
        AnnulerRestauration();
        return false;
      }
    }
    if (compta && !CommunsSansServeur() && Compta_gzPresentDansVRS()) {
      const std::string rep = RepDossierRecepteur();
      const std::string schema = SchemaComptaDossier(CodeDossier);
      if (services.RestaurerDumpMariaDB) {
        services.RestaurerDumpMariaDB(schema, rep);
      } else {
        TAttente attente("AttenteRestaureDump");
        attente.SetTitre("Patientez...");
        attente.SetTexte("Restauration en cours...");
        attente.SurTraitement = [&](TAttente*) { restaure::RestaurerDumpParOutilsSQL(schema, rep); };
        try {
          attente.Executer();
        } catch (const EAbort&) {
          // The wait window has shown why; the dossier has no accounting on the server.
          throw EGestion(Format("La restauration de la base \"%s\" depuis \"compta.gz\" a échoué.", schema));
        }
      }
      std::error_code ec;
      fs::remove(rep + "/compta.gz", ec);
    }
    if (remplacerSchema) {
      SupprimerSchemaDossier(CodeDossier);
      DossierSupprime = true;
    }
    const bool versServeur = serveurDossiers && !Compta_gzPresentDansVRS() && (surServeur || creerSchema);
    communsADefaire = !remplacerSchema && !(compta && !CommunsSansServeur() && Compta_gzPresentDansVRS());
    {
      restaure::TAdresseDossiersMasquee masque(versServeur);
      RestaurerInfosDossier();
    }
    if (compta) TLogActionsUtilisateurs::AjouterLog(tlcRestauration);
    if (versServeur) {
      communsADefaire = false;
      TStringList bases{"D_COMPTA"};
      if (AppliARestaurer.count(aImmo) > 0) bases.push_back("D_IMMO");
      if (AppliARestaurer.count(aORI) > 0) bases.push_back("D_REVISION");
      std::sort(bases.begin(), bases.end());
      const TAppli applis = AppliEnCours();
      if (DossierOuvert()) FermerDossierGeneral(applis, false);
      try {
        if (creerSchema && !DossierExisteSurServeur(CodeDossier)) CreerDossierSQL(CodeDossier);
        if (services.MigrerVersServeur) services.MigrerVersServeur(CodeDossier, bases);
        else restaure::MigrerVersServeurDossiers(CodeDossier, bases);
      } catch (...) {
        if (dossierNouveau) restaure::SupprimerDossierRestaure(CodeCabinet, CodeDossier);
        throw;
      }
      const std::string rep = RepDossierRecepteur();
      restaure::EcrireVersionsServeur(CodeDossier, bases, rep);
      for (const std::string& base : bases) {
        std::error_code ec;
        fs::remove(rep + "/" + base + ".MDB", ec);
        fs::remove(rep + "/" + base + ".mdb", ec);
      }
      // A payroll process reopens the dossier on a payroll year: the one it had, else the receiver's latest.
      bool communComptaOuvert = false;
      if (AppliEnCours().count(aPaie) > 0) {
        if (!DataModuleBDDCompta().DatabaseC_COMPTA().Connected()) {
          DataModuleBDDCompta().OuvrirCommun(false);
          communComptaOuvert = true;
        }
        if (restaure::EntierOuZero(Millesime) == 0)
          Millesime = std::to_string(DernierMillesimePaie(NomRepertoireDossier(CodeCabinet, CodeDossier)));
        DataModuleBDDPaie().FMillesime = restaure::EntierOuZero(Millesime);
      }
      try {
        OuvrirDossierGeneral(CodeDossier, applis, true, false, true, false, false);
      } catch (...) {
        if (communComptaOuvert) DataModuleBDDCompta().FermerCommun();
        throw;
      }
      if (communComptaOuvert) DataModuleBDDCompta().FermerCommun();
    }
    if (DossierOuvert()) {
      if (!RestaurerLiensGED) {
        if (services.SupprimerLienGED) services.SupprimerLienGED(AppliARestaurer);
        else TSupprimerLienGED().SupprimerLienGED(AppliARestaurer);
      }
      if (!RestaurerLiensGEDHisto) {
        if (services.SupprimerLienGEDHisto) services.SupprimerLienGEDHisto(AppliARestaurer);
        else TSupprimerLienGED().SupprimerLienGEDHisto(AppliARestaurer);
      }
    }
  } catch (const std::exception& e) {
    ErreurRestauration = true;
    const std::string message = MessageException(e);
    if (aDefaire) {
      // The dossier's files put back as they were before the restore (closed first: a failure after
      // the reopening leaves it open on the restored files).
      try {
        if (DossierOuvert()) FermerDossierGeneral(AppliEnCours(), false);
      } catch (const std::exception& f) {
        KELLog::Signaler("TRestaure.RestDossier : " + MessageException(f));
      }
      AnnulerRestauration();
    }
    if (aDefaire || communsADefaire) {
      // Inside the commons' synchronisation block, as they were rewritten: a mirror of the commons follows too.
      try {
        restaure::TBlocSynchroRestaure bloc;
        for (const auto& lignes : communsAvant) restaure::RemettreLignesCommuns(lignes, CodeCabinet, CodeDossier);
      } catch (const std::exception& f) {
        KELLog::Signaler("TRestaure.RestDossier : " + MessageException(f));
      }
      if (TKELTable* t = DataModuleBDDCommun().TableDOSSIER(); t != nullptr && t->Active()) {
        try {
          KELBdd::RafraichirTables({t});
        } catch (const std::exception& f) {
          KELLog::Signaler("TRestaure.RestDossier : " + MessageException(f));
        }
      }
    }
    throw EGestion(message);
  }
  ValiderRestauration();
  return true;
}

TStringList TRestaure::RestaurerReleves(const std::vector<std::string>& Lignes) {
  TStringList paires;
  if (Lignes.empty()) return paires;
  const auto colonnes = restaure::Colonnes("DB_C_COMPTA", "KEL_BANQUE");
  for (const std::string& ligne : Lignes) {
    auto champs = restaure::Champs(ligne, "¤");
    const std::string ancien = Trim(champs["KEL_CODE"]);
    const auto date = [&](const char* Champ) {
      return KELValSQL::ValeurChamp(ftDateTime, champs[Champ]);
    };
    auto existant = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT KEL_CODE FROM KEL_BANQUE WHERE (CAB_CODE = " + restaure::Litteral(CodeCabinet) +
                           ") AND (DOS_CODE = " + restaure::Litteral(CodeDossier) + ") AND (KEL_BQBAN = " +
                           restaure::Litteral(champs["KEL_BQBAN"]) + ") AND (KEL_BQGUI = " +
                           restaure::Litteral(champs["KEL_BQGUI"]) + ") AND (KEL_BQCPT = " +
                           restaure::Litteral(champs["KEL_BQCPT"]) + ") AND (KEL_PERD = " + date("KEL_PERD") +
                           ") AND (KEL_PERF = " + date("KEL_PERF") + ")");
    std::string code = existant->Eof() ? std::string() : existant->Fields()[0]->AsString();
    existant.reset();
    std::vector<std::pair<std::string, std::string>> valeurs;
    for (const auto& [colonne, type] : colonnes) {
      const std::string c = UpperCase(colonne);
      if (c == "KEL_CODE") continue;
      std::string v;
      if (c == "CAB_CODE") v = CodeCabinet;
      else if (c == "DOS_CODE") v = CodeDossier;
      else if (auto it = champs.find(c); it != champs.end()) v = it->second;
      else continue;
      if (c == "KEL_CONTENU") v = restaure::Remplacer(v, "§", "\r\n");
      if (c == "KEL_AVANC" && Trim(v).empty()) v = "-1";
      valeurs.emplace_back(colonne, KELValSQL::ValeurChamp(type, v));
    }
    if (!code.empty()) {
      std::string set;
      for (const auto& [c, v] : valeurs) set += (set.empty() ? "" : ", ") + c + " = " + v;
      KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE KEL_BANQUE SET " + set + " WHERE (KEL_CODE = " + code + ")");
    } else {
      auto max = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MAX(KEL_CODE) FROM KEL_BANQUE");
      const std::string plusGrand = max->Eof() ? std::string() : Trim(max->Fields()[0]->AsString());
      code = std::to_string((restaure::EstEntier(plusGrand) ? std::stoll(plusGrand) : 0) + 1);
      std::string noms = "KEL_CODE", vals = code;
      for (const auto& [c, v] : valeurs) {
        noms += ", " + c;
        vals += ", " + v;
      }
      KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO KEL_BANQUE (" + noms + ") VALUES (" + vals + ")");
    }
    if (restaure::EstEntier(ancien)) paires.push_back(code + ";" + ancien);
  }
  return paires;
}

void TRestaure::RestaurerActions(const std::vector<std::string>& Lignes) {
  const std::string filtre = " WHERE (CAB_CODE = " + restaure::Litteral(CodeCabinet) + ") AND (DOS_CODE = " +
                             restaure::Litteral(CodeDossier) + ")";
  const auto colonnes = restaure::Colonnes("DB_C_COMPTA", "LOG_ACTION_UTILISATEUR");
  std::map<std::string, TFieldType> types;
  for (const auto& [c, t] : colonnes) types[UpperCase(c)] = t;
  // The keys present, as the store gives them back.
  std::set<std::string> presentes;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT COL_CODE, LAC_DATE, LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR" + filtre);
    for (; !q->Eof(); q->Next())
      presentes.insert(q->Fields()[0]->AsString() + "\x1f" + q->Fields()[1]->AsString() + "\x1f" + q->Fields()[2]->AsString());
  }
  const auto cle = [](std::map<std::string, std::string>& c) {
    return c["COL_CODE"] + "\x1f" + c["LAC_DATE"] + "\x1f" + c["LAC_CODE_ACTION"];
  };
  auto premiere = restaure::Champs(Lignes.front(), "¤");
  for (const auto& [nom, valeur] : premiere)
    if (types.count(nom) == 0)
      throw EGestion(Format("La ligne d'action utilisateur \"%s\" comporte un champ inconnu : \"%s\"", Lignes.front(), nom));
  if (presentes.count(cle(premiere)) > 0) return;
  for (size_t n = Lignes.size(); n-- > 0;) {
    auto champs = restaure::Champs(Lignes[n], "¤");
    if (presentes.count(cle(champs)) > 0) continue;
    std::string noms, vals;
    for (const auto& [nom, valeur] : champs) {
      const auto t = types.find(nom);
      if (t == types.end())
        throw EGestion("Le champ " + nom + " n'est pas un nom de champ valide (Ligne " + std::to_string(n + 1) + ")");
      if (t->second == ftAutoInc || nom == "LAC_CODE") continue;  // numbered by the table
      std::string v = valeur;
      if (nom == "CAB_CODE") v = CodeCabinet;
      else if (nom == "DOS_CODE") v = CodeDossier;
      noms += (noms.empty() ? "" : ", ") + nom;
      vals += (vals.empty() ? "" : ", ") + KELValSQL::ValeurChamp(t->second, v);
    }
    KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO LOG_ACTION_UTILISATEUR (" + noms + ") VALUES (" + vals + ")");
    presentes.insert(cle(champs));
  }
}

void TRestaure::RestaurerInfosDossier() {
  const TParametrageCommun& p = ParametrageCommun();
  const std::string cab = restaure::Litteral(CodeCabinet), dos = restaure::Litteral(CodeDossier);
  const std::string filtre = "(CAB_CODE = " + cab + ") AND (DOS_CODE = " + dos + ")";
  const bool compta = AppliARestaurer.count(aCompta) > 0;
  const bool paie = AppliARestaurer.count(aPaie) > 0;
  const bool communsPaie = AppliEnCours().count(aPaie) > 0;
  restaure::TBlocSynchroRestaure bloc;

  if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT DOS_CODE FROM DOSSIER WHERE " + filtre) == 0) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_APPLI) VALUES (" + cab + ", " + dos +
                                           ", \"\")");
    RestaurerSignaletique = true;
  }

  // The description file; an archive without one carries the same row in its accounting base.
  const std::string svd = p.RepTemporaire + "/" + NomFichierSVD + ".SVD";
  std::vector<std::string> lignes;
  if (!fs::exists(svd) && compta && fs::exists(RepDossierRecepteur() + "/D_COMPTA.MDB")) {
    // An older archive: the row kept in the restored accounting base stands for the description file. The
    // base is read through a connection of its own: the dossier cannot open before its row is rewritten.
    std::unique_ptr<TKELDataBase> base = KELBdd::CreerConnexion(RepDossierRecepteur() + "/D_COMPTA.MDB",
                                                                "DB_SAUVEINFOS_RESTAURATION", true, "",
                                                                RepertoireBase(), "DB_D_COMPTA.STRUCT");
    auto q = KELBdd::CreerRequete(*base, "SELECT SI_CHAMPS, SI_INFOS FROM SAUVEINFOS");
    for (; !q->Eof(); q->Next()) lignes.push_back(q->Fields()[0]->AsString() + "=" + q->Fields()[1]->AsString());
  } else if (fs::exists(svd)) {
    std::ifstream f(svd, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::stringstream flux(restaure::Remplacer(pagescode::DepuisANSI(s.str()), "\r\n", "\n"));
    for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  }

  // Banks: the receiving dossier's bank of the same account (or IBAN) keeps its code; pairs "new;old".
  TStringList pairesBanques;
  const bool ecrireBanques = RestaurerSignaletique && (compta || paie);
  const auto colonnesBanque = restaure::Colonnes("DB_C_COMMUN", "BANQUE");
  std::map<std::string, std::string> rowDossier;
  std::vector<std::string> lignesReleves, lignesActions;
  for (const std::string& l : lignes) {
    if (l.rfind("#KELB#", 0) == 0) {
      lignesReleves.push_back(l.substr(6));
      continue;
    }
    if (l.rfind("#LAC#", 0) == 0) {
      lignesActions.push_back(l.substr(5));
      continue;
    }
    if (l.rfind("#BQE_", 0) == 0) {
      auto champs = restaure::Champs(l.substr(1), ";");
      const std::string ancien = champs["BQE_CODE"], cpt = champs["BQE_CPT"], iban = champs["BQE_IBAN"];
      std::string critere;
      if (!Trim(cpt).empty()) critere = "BQE_CPT = " + restaure::Litteral(cpt);
      else if (!Trim(iban).empty()) critere = "BQE_IBAN = " + restaure::Litteral(iban);
      else continue;
      auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM BANQUE WHERE " + filtre + " AND (" + critere + ")");
      std::string code = q->Eof() ? std::string() : q->Fields()[0]->AsString();
      std::vector<std::pair<std::string, std::string>> valeurs;
      for (const auto& [colonne, type] : colonnesBanque) {
        const std::string c = UpperCase(colonne);
        if (c == "BQE_CODE" || c == "DOS_CODE_4") continue;
        std::string v;
        if (c == "CAB_CODE") v = CodeCabinet;
        else if (c == "DOS_CODE") v = CodeDossier;
        else if (auto it = champs.find(c); it != champs.end()) v = it->second;
        else continue;
        if (c == "BQE_CHEQUE") {
          v = restaure::Remplacer(restaure::Remplacer(v, "??crlf??", "\r\n"), "£¤", ";");
          if (!KELRichText::VerifierTailleRichText(v)) v.clear();
        }
        if (c == "BQE_ENTETE") v = v == "True" ? "Vrai" : v == "False" ? "Faux" : v;
        valeurs.emplace_back(colonne, KELValSQL::ValeurChamp(type, v));
      }
      if (!code.empty()) {
        if (ecrireBanques) {
          std::string set;
          for (const auto& [c, v] : valeurs) set += (set.empty() ? "" : ", ") + c + " = " + v;
          KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE BANQUE SET " + set + " WHERE BQE_CODE = " + code);
        }
      } else if (ecrireBanques) {
        // The bank codes are the commons' own numbering: the next one after the largest.
        auto max = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT MAX(BQE_CODE) FROM BANQUE");
        const std::string plusGrand = max->Eof() ? std::string() : Trim(max->Fields()[0]->AsString());
        code = std::to_string((restaure::EstEntier(plusGrand) ? std::stoll(plusGrand) : 0) + 1);
        std::string noms = "BQE_CODE", vals = code;
        for (const auto& [c, v] : valeurs) {
          noms += ", " + c;
          vals += ", " + v;
        }
        KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (" + noms + ") VALUES (" + vals + ")");
      } else {
        code = "0";
      }
      if (restaure::EstEntier(Trim(ancien))) pairesBanques.push_back(code + ";" + Trim(ancien));
      continue;
    }
    const size_t egal = l.find('=');
    if (egal != std::string::npos) rowDossier[UpperCase(l.substr(0, egal))] = l.substr(egal + 1);
  }

  // The dossier's user actions, unless the archive's latest one is there already.
  if (compta && AppliEnCours().count(aCompta) > 0 && !lignesActions.empty()) RestaurerActions(lignesActions);

  // The DOSSIER row of the receiving dossier.
  auto actuel = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE " + filtre);
  if (actuel->Eof()) throw EGestion(Format("Code dossier \"%s\" non trouvé !", CodeDossier));
  const auto millesimeNul = [this] { return restaure::EntierOuZero(Millesime) == 0; };
  if (communsPaie) {
    if (millesimeNul()) Millesime = std::to_string(DernierMillesimePaie(NomRepertoireDossier(CodeCabinet, CodeDossier)));
    DataModuleBDDPaie().FMillesime = restaure::EntierOuZero(Millesime);
  }
  bool enteteSupprimee = false;
  std::string set;
  for (int i = 0; i < actuel->FieldCount(); ++i) {
    const TField& champ = *actuel->Fields()[i];
    const std::string c = UpperCase(champ.FieldName());
    const auto it = rowDossier.find(c);
    try {
      std::string v;
      if (RestaurerSignaletique) {
        if (c == "CAB_CODE" || c == "DOS_CODE" || c == "DOS_PUBLI_WEB" || c == "DOS_PUBLI_WEB_PAIE" || c == "ADR_CODE")
          continue;
        if (c == "STA_CODE") {
          if (it == rowDossier.end()) continue;
          const std::string archive = Trim(it->second);
          if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT STA_CODE FROM STATUT WHERE STA_CODE = " +
                                                               restaure::Litteral(archive)) > 0) {
            v = archive;
          } else {
            // An older status code takes its current code, "1000" when the older list did not have it.
            const auto& conversions = ConversionsStatutsJuridiques();
            const auto conv = std::find_if(conversions.begin(), conversions.end(),
                                           [&archive](const auto& c) { return c.first == archive; });
            v = conv != conversions.end() ? conv->second : "1000";
          }
        } else if (c == "DOS_GRP_TYPE") {
          v = it == rowDossier.end() || Trim(it->second).empty() ? std::string("R") : Trim(it->second);
        } else if (it == rowDossier.end()) {
          continue;
        } else if (c == "DOS_OBS" || c == "DOS_ENTETE") {
          v = restaure::Remplacer(it->second, "??crlf??", "\r\n");
          if (!KELRichText::VerifierTailleRichText(v)) {
            v.clear();
            enteteSupprimee = true;
          }
        } else if (c == "DOS_APPLI") {
          v = champ.AsString();
          for (char lettre : it->second)
            if (lettre != ' ' && v.find(lettre) == std::string::npos) v += lettre;
        } else if (c == "BQE_CODE") {
          auto b = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM BANQUE WHERE (BQE_LIB = " +
                                                           restaure::Litteral(it->second) + ") AND " + filtre);
          v = "0";
          if (!b->Eof()) {
            const std::string code = b->Fields()[0]->AsString();
            b->Next();
            if (b->Eof()) v = code;
          }
        } else if (c == "DOS_BLOQUE" || c == "DOS_BLOQUE_PAIE") {
          v = Trim(it->second).empty() ? std::string("0") : it->second;
        } else {
          v = it->second;
        }
      } else {
        const bool exercice = (c == "DOS_DEB_EX0" || c == "DOS_FIN_EX0") &&
                              (compta || AppliARestaurer.count(aImmo) > 0 || AppliARestaurer.count(aORI) > 0);
        if (!(exercice || c == "DOS_MDP") || it == rowDossier.end()) continue;
        v = it->second;
      }
      set += (set.empty() ? "" : ", ") + champ.FieldName() + " = " + KELValSQL::ValeurChamp(champ.DataType(), v);
    } catch (const std::exception& e) {
      KELLog::Signaler("TRestaure.RestaurerInfosDossier : " + champ.FieldName() + " : " + MessageException(e));
    }
  }
  actuel.reset();
  if (!set.empty()) KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET " + set + " WHERE " + filtre);
  if (TKELTable* t = DataModuleBDDCommun().TableDOSSIER(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
  {
    std::error_code ec;
    fs::remove(svd, ec);
  }
  bloc.Finir();

  const auto effacerDescription = [&] {
    for (const std::string& nom : {NomRepertoireDossier(CodeCabinet, CodeDossier) + ".svd",
                                   NomRepertoireDossier(CodeCabinet, CodeDossier) + ".SVD"}) {
      std::error_code ec;
      fs::remove(RepDossierRecepteur() + "/" + nom, ec);
    }
  };
  if (communsPaie && millesimeNul()) {
    KelMessageDlg::Afficher("Le fichier de sauvegarde ne contient pas de donnée de paie.\r\nOuverture du dossier "
                            "impossible !",
                            mtWarning, mbOKSeul);
    RestaurerDocumentsNumerises();
    effacerDescription();
    return;
  }

  if (compta) DataModuleBDDCompta().RazParCabDos = true;
  // The payroll bases name the emitting dossier as well; a protected dossier's bases carry the fixed Jet
  // password.
  const std::vector<std::string> basesPaie =
      paie ? restaure::BasesPaie(RepDossierPaie(CodeCabinet, CodeDossier))
           : std::vector<std::string>();
  std::string mdpPaie;
  if (!basesPaie.empty()) {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_MDP FROM DOSSIER WHERE " + filtre);
    if (!q->Eof() && !Trim(q->Fields()[0]->AsString()).empty()) mdpPaie = MotDePasseJetDossier();
  }
  for (const std::string& base : basesPaie) InitialiserDbCabDos(base, mdpPaie, "DB_D_PAIE.STRUCT");  // the restored base names the emitting dossier
  // The bank statements of the dossier in the firm's store: the same statement (bank, account, period) keeps
  // its code, another one gets the next code; pairs "new;old" for the statement lines.
  TStringList pairesReleves;
  if (compta) pairesReleves = RestaurerReleves(lignesReleves);
  const auto change = [](const std::string& p) {
    const size_t pv = p.find(';');
    return p.substr(0, pv) != p.substr(pv + 1);
  };
  const bool aRenumeroter = std::any_of(pairesBanques.begin(), pairesBanques.end(), change) ||
                            std::any_of(pairesReleves.begin(), pairesReleves.end(), change);
  if (compta && aRenumeroter) {
    // The entries' references to the banks follow the codes the banks got in the receiving firm.
    TAppli applis{aCompta};
    if (AppliARestaurer.count(aImmo) > 0) applis.insert(aImmo);
    if (AppliARestaurer.count(aORI) > 0) applis.insert(aORI);
    // The first opening of the restored bases brings them to the program's structure.
    OuvrirDossierGeneral(CodeDossier, applis, true, false, true, false, false);
    try {
      const std::pair<const char*, const char*> colonnes[] = {{"LIGNE_ECRITURE", "LE_BQE_DOSSIER"},
                                                              {"ECHEANCE", "ECH_BQE_DOSSIER"},
                                                              {"CLT_MT_FORCE", "CMF_BQE_DOS"},
                                                              {"FOURN_MT_FORCE", "FMF_BQE_DOS"}};
      if (KELBdd::ExisteTable("DB_D_COMPTA", "KEL_BANQUE_LIGNE"))
        RenumeroterColonne("DB_D_COMPTA", "KEL_BANQUE_LIGNE", "KEL_CODE", pairesReleves);
      for (const auto& [table, colonne] : colonnes)
        if (KELBdd::ExisteTable("DB_D_COMPTA", table)) RenumeroterColonne("DB_D_COMPTA", table, colonne, pairesBanques);
    } catch (...) {
      FermerDossierGeneral(applis, false);
      throw;
    }
    FermerDossierGeneral(applis, false);
  }
  // The payroll bases' references to the banks follow them too.
  if (std::any_of(pairesBanques.begin(), pairesBanques.end(), change)) {
    for (const std::string& chemin : basesPaie) {
      std::unique_ptr<TKELDataBase> base =
          KELBdd::CreerConnexion(chemin, "DB_D_PAIE_BQE", true, mdpPaie, RepertoireBase(), "DB_D_PAIE.STRUCT");
      for (const char* table : {"BORDEREAUX", "DUCS", "ETABLISSEMENT"})
        if (TableRepondSonde(*base, table) && base->StructureChampExiste("BQE_CODE", table))
          restaure::Renumeroter([&](const std::string& Sql) { KELBdd::ExecuterSQL(*base, Sql); }, table, "BQE_CODE",
                                pairesBanques);
    }
  }
  if (!RTAuto && enteteSupprimee)
    KelMessageDlg::Afficher("L'entête du dossier a été supprimée car trop volumineuse.", mtInformation, mbOKSeul);
  // Restored bases older than the program expects are brought to its structure by this opening, and the
  // fixed assets' and the revision's after it on their own: a process may not open their module, which would
  // read them at their older version later. They take the engine of the accounting base just opened.
  OuvrirDossierGeneral(CodeDossier, AppliEnCours(), true, false, true, false, false);
  MettreAJourBasesModules();
  RestaurerDocumentsNumerises();
  effacerDescription();
}

void TRestaure::MettreAJourBasesModules() {
  for (const auto& [appli, nom, alias] :
       {std::tuple{aImmo, "D_IMMO.MDB", "DB_D_IMMO"}, {aORI, "D_REVISION.MDB", "DB_D_REVISION"}}) {
    if (AppliARestaurer.count(appli) == 0) continue;
    if (!KELFichier::Existe(KELFichier::TrouverSansCasse(RepDossierRecepteur() + "/" + nom))) continue;
    // A connection of its own, under a name of its own: the module's, closed, keeps its alias.
    TKELDataBase base;
    base.SetName(std::string("MAJ_") + alias);
    base.SetDatabaseName(std::string(alias) + "_RESTAURE");
    PreparerBaseDossier(base, alias);
    OuvrirBaseDossier(CodeCabinet, CodeDossier, ParametrageCommun().RepCompta, nom, &base, true, false);
    if (base.Connected()) base.Close();
  }
}

void TRestaure::RestaurerDocumentsNumerises() {
  // The scanned documents kept with the dossier: an older export's name becomes "Quillo.zip". Without the
  // scanning tool to import it, the file is kept for a later import rather than deleted.
  if (AppliEnCours().count(aCompta) > 0 && fs::exists(RepDossierRecepteur() + "/Quillo.sdc")) {
    std::error_code ec;
    fs::rename(RepDossierRecepteur() + "/Quillo.sdc", RepDossierRecepteur() + "/Quillo.zip", ec);
  }
}

void TRestaure::InitialiserDbCabDos(const std::string& Fichier, const std::string& MotDePasse,
                                    const std::string& Structure) {
  try {
    std::unique_ptr<TKELDataBase> base =
        KELBdd::CreerConnexion(Fichier, "DB_PAR_CABDOS", true, MotDePasse, RepertoireBase(), Structure);
    for (const char* table : {"PARAMETRE_COMPTA", "PARAMETRE_PAIE", "PARAMETRE"}) {
      if (!TableRepondSonde(*base, table)) continue;
      // A parameter table without the link (the payroll bases of this program) has nothing to empty.
      if (base->StructureChampExiste("PAR_CABDOS", table))
        KELBdd::ExecuterSQL(*base, std::string("UPDATE ") + table + " SET PAR_CABDOS = \"\"");
      break;
    }
  } catch (const std::exception& e) {
    try {
      KELLog::Signaler("TRestaure.InitialiserDbCabDos() Exception durant initialisation PAR_CABDOS : " +
                       MessageException(e));
    } catch (const std::exception&) {
      // The report cannot be written: the restore goes on all the same.
    }
  }
}

}  // namespace kel
