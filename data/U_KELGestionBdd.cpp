// Naming rules of the server schemas and creation of their bookkeeping tables.
#include "data/U_KELGestionBdd.h"

#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

const char* const SautDeLigne = "\r\n";

// Letters, digits and "_" only: such a name passes unchanged through literals, back quotes and the dialect's
// rewriting, so it cannot change a statement.
bool NomSur(const std::string& Nom) {
  return !Nom.empty() && KELChaine::EstAlphaNumerique(StringReplace(Nom, "_", "", true), false);
}

// The MySQL engine of the database; EGestion with the message of the table otherwise.
TKELMoteurMySQL& MoteurMySQL(TKELDataBase& Base, const std::string& Refus) {
  auto* moteur = dynamic_cast<TKELMoteurMySQL*>(Base.Moteur());
  if (moteur == nullptr) throw EGestion(Refus);
  return *moteur;
}

std::string RefusMoteur(const std::string& Table) {
  return Format("Création de la table \"%s\" impossible !", Table) + SautDeLigne +
         "Le moteur ne correspond pas à un moteur SQL.";
}

// Sends the creation statement when the schema has no such table; true when it was created.
bool CreerSiAbsente(TKELDataBase& Base, TKELMoteurMySQL& Moteur, const std::string& Table,
                    const std::string& Creation) {
  const std::string& schema = Moteur.NomBaseDeDonnees();
  if (!NomSur(schema)) throw EGestion(Format("Nom de schéma \"%s\" incorrect !", schema));
  if (!NomSur(Table)) throw EGestion(Format("Nom de table \"%s\" incorrect !", Table));
  const std::string existe =
      Format("SELECT * FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = \"%s\" AND TABLE_NAME = \"%s\"", schema,
             Table);
  if (Base.Executer(existe) >= 1) return false;
  Moteur.EnvoyerRequete(Creation);
  return true;
}

}  // namespace

// ---- Names ------------------------------------------------------------------------------------------------

std::string KELGestionBdd::NomFichierDescription(const std::string& NomBaseDeDonnes) {
  const std::string prefixe = UpperCase(NomBaseDeDonnes.substr(0, NomBaseDeDonnes.find('_')));
  if (prefixe == "COMPTA") return "compta.ini";
  if (prefixe == "SEPAIE") return "sepaie.ini";
  if (prefixe == "DSN") return "dsn.ini";
  return NomBaseDeDonnes + ".ini";
}

std::string KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(const std::string& NomBase) {
  std::string r = NomBase.substr(0, NomBase.find('.'));
  const size_t tiret = r.rfind('_');
  if (tiret != std::string::npos) r.erase(0, tiret + 1);
  return "VERSION_" + r;
}

std::string KELGestionBddSQL::ObtenirNomSchema(const std::string& NomBaseJet, const std::string& DosCode) {
  std::string n = dal::ExtraireNomFichier(NomBaseJet);
  n = UpperCase(n.substr(0, n.find('.')));
  auto avecCode = [&](const std::string& Schema) {
    if (!NomSur(Schema)) throw EGestion(Format("Code dossier \"%s\" incorrect !", DosCode));
    return Schema;
  };
  if (n.starts_with("C") && n != "C_PAIEKEL") return "prod_commun";
  if (n == "D_COMPTA" || n == "D_IMMO" || n == "D_REVISION") return avecCode("compta_" + DosCode);
  if (n == "D_DSN") return avecCode("dsn_" + DosCode);
  if (n.find("D_PAIE") != std::string::npos) {
    return avecCode("sepaie_" + DosCode + "_" + (NomBaseJet.size() > 6 ? NomBaseJet.substr(6, 4) : std::string()));
  }
  return n;
}

// ---- Bookkeeping tables -----------------------------------------------------------------------------------

void KELGestionBddSQL::CreerTableDescription(TKELDataBase& KELDataBase, const std::string& FichierDescription) {
  if (!KELFichier::Existe(FichierDescription)) {
    throw EGestion(Format("Fichier \"%s\" non trouvé !", FichierDescription));
  }
  TKELMoteurMySQL& moteur = MoteurMySQL(
      KELDataBase, std::string("Création de la table \"description\" impossible !") + SautDeLigne +
                       Format("Le moteur ne correspond pas à un moteur SQL (%s).", FichierDescription));
  // The file's lines (ANSI code page, or UTF-8 after a byte-order mark), each ended by CRLF, an empty last line
  // included; read before the table is made, so that a file that cannot be read leaves no empty table, which
  // nothing would fill afterwards.
  const std::string texte = KELFichier::CompterNombreLignes(FichierDescription) > 0
                                ? KELFichier::LireFichier(FichierDescription) + SautDeLigne
                                : std::string();
  const bool creee = CreerSiAbsente(KELDataBase, moteur, "description",
                                    "CREATE TABLE IF NOT EXISTS `description` ("
                                    "`DESC_ID` int(11) NOT NULL AUTO_INCREMENT,"
                                    "`DESC_BLOB` longblob,"
                                    "PRIMARY KEY (`DESC_ID`)"
                                    ") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
  if (!creee) return;
  // Stored in the code page the schema keeps (latin1): an ANSI file is stored byte for byte. The bytes go as a
  // hexadecimal literal, which no quote, backslash or escaping step can alter.
  static const char* const Chiffres = "0123456789ABCDEF";
  std::string hexa;
  for (const unsigned char c : pagescode::VersANSI(texte)) {
    hexa += Chiffres[c >> 4];
    hexa += Chiffres[c & 15];
  }
  const std::string valeur = hexa.empty() ? std::string("''") : "X'" + hexa + "'";
  moteur.EnvoyerRequete("INSERT INTO description (DESC_BLOB) VALUES (" + valeur + ")");
}

void KELGestionBddSQL::CreerTableParametre(TKELDataBase& KELDataBase) {
  TKELMoteurMySQL& moteur = MoteurMySQL(KELDataBase, RefusMoteur("parametre"));
  CreerSiAbsente(KELDataBase, moteur, "parametre",
                 "CREATE TABLE IF NOT EXISTS `parametre` ("
                 "`PAR_ID` int(10) unsigned NOT NULL AUTO_INCREMENT,"
                 "`PAR_SECTION` varchar(100) NOT NULL DEFAULT '',"
                 "`PAR_ENTREE` varchar(100) NOT NULL DEFAULT '',"
                 "`PAR_VAL` varchar(100) NOT NULL DEFAULT '',"
                 "`PAR_MEMO` longtext DEFAULT NULL,"
                 "`SOC_CODE` varchar(100) NOT NULL DEFAULT '',"
                 "`COL_CODE` varchar(100) NOT NULL DEFAULT '',"
                 "PRIMARY KEY (`PAR_ID`),"
                 "KEY `PAR_SECTION` (`PAR_SECTION`,`PAR_ENTREE`)"
                 ") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
}

void KELGestionBddSQL::CreerTableModeleParam(TKELDataBase& KELDataBase) {
  TKELMoteurMySQL& moteur = MoteurMySQL(KELDataBase, RefusMoteur("modele_param"));
  CreerSiAbsente(KELDataBase, moteur, "modele_param",
                 "CREATE TABLE IF NOT EXISTS `modele_param` ("
                 "`MPAR_ID` int(10) unsigned NOT NULL AUTO_INCREMENT,"
                 "`MPAR_SECTION` varchar(100) NOT NULL DEFAULT '',"
                 "`MPAR_ENTREE` varchar(100) NOT NULL DEFAULT '',"
                 "`MPAR_TYPE` varchar(100) NOT NULL DEFAULT '',"
                 "`MPAR_VALDEF` varchar(255) NOT NULL DEFAULT '',"
                 "`MPAR_AIDE` varchar(255) NOT NULL DEFAULT '',"
                 "`MPAR_B_MODIF` tinyint(4) NOT NULL DEFAULT '0',"
                 "`MPAR_B_COMMUN` tinyint(4) NOT NULL DEFAULT '0',"
                 "PRIMARY KEY (`MPAR_ID`),"
                 "KEY `MPAR_SECTION` (`MPAR_SECTION`),"
                 "KEY `INDEX1` (`MPAR_SECTION`,`MPAR_ENTREE`)"
                 ") ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=latin1;");
}

void KELGestionBddSQL::CreerTableVersion(TKELDataBase& KELDataBase, const std::string& NomTableVersion) {
  TKELMoteurMySQL& moteur = MoteurMySQL(KELDataBase, RefusMoteur(NomTableVersion));
  CreerSiAbsente(KELDataBase, moteur, NomTableVersion,
                 Format("CREATE TABLE IF NOT EXISTS `%s` (", NomTableVersion) + "`VER_NUM` int(11) DEFAULT '0'," +
                     "UNIQUE KEY `VER_NUM` (`VER_NUM`)" + ") ENGINE=InnoDB DEFAULT CHARSET=latin1;");
}

// ---- Client component ---------------------------------------------------------------------------------------

bool KELGestionBddSQL::ConnexionMariaDB(const std::string& Login, const std::string& Mdp, const std::string& Serveur) {
  std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(false);
  if (connexion == nullptr) throw EGestion("Impossible de dialoguer avec Praxova !");
  if (!connexion->ConnectMaintenance(Login, Mdp, Serveur)) {
    throw EGestion(std::string("Erreur connexion Quib : ").append(connexion->MessageErreurComplet()));
  }
  return connexion->IsMariaDb();
}

}  // namespace kel
