// The dossier backup: the description file, the masks and exclusions of the archive and its comment, the
// closing and reopening of the dossier around the zip writer. The archive itself is written by KELZip
// (deflate, the traditional encryption under the password, names in the ANSI code page).
#include "integration/sauvegarde/U_Sauve.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "data/U_KELGestionBdd.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LogActionsUtilisateurs.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/SauvRestaureSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/log/U_KELException.h"
#include "integration/sauvegarde/U_SauveISolda.h"
#include "integration/sauvegarde/U_TrfEnINIVolta.h"
#include "ui/TAttente.h"

namespace kel {

namespace fs = std::filesystem;

namespace sauve {

TServicesSauvegarde& Services() {
  static TServicesSauvegarde s;
  return s;
}

std::string Remplacer(std::string Texte, const std::string& De, const std::string& Par) {
  for (size_t p = Texte.find(De); p != std::string::npos; p = Texte.find(De, p + Par.size()))
    Texte.replace(p, De.size(), Par);
  return Texte;
}

std::string SansNulFinal(std::string Texte) {
  if (!Texte.empty() && Texte.back() == '\0') Texte.pop_back();
  return Texte;
}

// The plain files of a folder whose name matches the mask (letter case ignored).
std::vector<std::string> FichiersDe(const std::string& Repertoire, const std::string& Masque) {
  std::vector<std::string> r;
  std::error_code ec;
  for (fs::directory_iterator it(Repertoire, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string nom = it->path().filename().string();
    if (KELZip::VerifierCorrespondanceDansMasques("/" + nom, {"/" + Masque})) r.push_back(nom);
  }
  std::sort(r.begin(), r.end());
  return r;
}

void SupprimerFichiers(const std::string& Repertoire, const std::string& Masque) {
  std::error_code ec;
  for (const std::string& nom : FichiersDe(Repertoire, Masque)) fs::remove(fs::path(Repertoire) / nom, ec);
}

void Supprimer(const std::string& Fichier) {
  std::error_code ec;
  fs::remove(Fichier, ec);
}

std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql) {
  return KELBdd::CreerRequete(Alias, Sql);
}

std::string Litteral(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }

bool BaseDossierSurServeur() {
  const TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  return base != nullptr && base->Moteur() != nullptr && base->Moteur()->NomMoteur() == "MySQL";
}

}  // namespace sauve

void DefinirServicesSauvegarde(TServicesSauvegarde Services) { sauve::Services() = std::move(Services); }

std::string SchemaComptaDossier(const std::string& CodeDossier) {
  return KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", CodeDossier);
}

std::string DernierMillesimePaieDossier(const std::string& Repertoire) {
  const int32_t annee = DernierMillesimePaieDansRepertoire(Repertoire);
  return annee > 0 ? std::to_string(annee) : std::string();
}

TSauve::TSauve() = default;
TSauve::~TSauve() = default;

std::string TSauve::ConstruireNomSauvegarde(const std::string& Nom, const std::string& CheminFichier) {
  const fs::path chemin(CheminFichier);
  const std::string fichier = chemin.filename().string();
  const size_t tiret = fichier.find('-');
  std::string nouveau = fichier;
  if (!Trim(Nom).empty()) {
    if (tiret != std::string::npos) nouveau = fichier.substr(0, tiret) + "-" + Nom + ".vrs";
    else nouveau = sauve::Remplacer(fichier, ".vrs", "-" + Nom + ".vrs");
  } else if (tiret != std::string::npos) {
    nouveau = fichier.substr(0, tiret) + ".vrs";
  }
  return chemin.has_parent_path() ? (chemin.parent_path() / nouveau).string() : nouveau;
}

TStringList TSauve::MillesimesPaieExclus(TStringList Noms, int32_t Mode, const std::string& Millesime) {
  std::sort(Noms.begin(), Noms.end());
  TStringList exclus;
  if (Mode == 1) {
    if (Noms.size() > 5) exclus.assign(Noms.begin(), Noms.end() - 5);
  } else if (Mode == 2) {
    for (const std::string& nom : Noms)
      if (utf8::Milieu(nom, 6, 4) != Millesime) exclus.push_back(nom);
  }
  return exclus;
}

std::string TSauve::DescriptionDossier(const TAppli& Applis, bool EcrireSauveInfos) {
  const std::string cab = CodeCabinetEnCours(), dos = CodeDossierEnCours();
  const bool compta = Applis.count(aCompta) > 0;
  std::string texte;
  auto ligne = [&texte](const std::string& l) { texte += l + "\r\n"; };

  // 1. The dossier's commons row, one column a line.
  {
    auto q = sauve::Requete("DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE=" + sauve::Litteral(cab) +
                                               " AND DOS_CODE=" + sauve::Litteral(dos));
    TKELDataBase* base = EcrireSauveInfos ? TKELDataBase::ChercherDataBase("DB_D_COMPTA") : nullptr;
    // The rows replace the former ones together: kept when all are written, undone when a failure leaves.
    std::optional<TBlocEcriture> bloc;
    if (base != nullptr) {
      bloc.emplace(TBlocEcriture::SurBase(*base, false));
      KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE * FROM SAUVEINFOS");
    }
    if (!q->Eof()) {
      for (int i = 0; i < q->FieldCount(); ++i) {
        const TField& champ = *q->Fields()[i];
        const std::string nom = UpperCase(champ.FieldName());
        const std::string stocke = sauve::SansNulFinal(champ.AsString());
        std::string valeur = stocke;
        if (nom == "DOS_OBS" || nom == "DOS_ENTETE") {
          valeur = sauve::Remplacer(valeur, "\r\n", "??crlf??");
        } else if (nom == "BQE_CODE") {
          auto b = sauve::Requete("DB_C_COMMUN", "SELECT BQE_LIB FROM BANQUE WHERE BQE_CODE=" +
                                                     (Trim(stocke).empty() ? std::string("NULL") : sauve::Litteral(stocke)));
          valeur = b->Eof() ? std::string() : b->Fields()[0]->AsString();
        } else if ((nom == "DOS_LIBERE_COMPTA" || nom == "DOS_LIBERE_PAIE") && !SVLiaisonServeur) {
          valeur.clear();
        }
        ligne(champ.FieldName() + "=" + valeur);
        if (base != nullptr && nom != "DOS_OBS" && nom != "DOS_ENTETE")
          KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO SAUVEINFOS(SI_CHAMPS, SI_INFOS) VALUES('" + champ.FieldName() +
                                                 "', " + sauve::Litteral(utf8::Debut(stocke, 126)) + ")");
      }
    }
    if (bloc) bloc->Terminer();
  }
  const std::string filtre = " WHERE CAB_CODE=" + sauve::Litteral(cab) + " AND DOS_CODE=" + sauve::Litteral(dos);
  // 2. The dossier's banks.
  if (compta || Applis.count(aPaie) > 0) {
    auto q = sauve::Requete("DB_C_COMMUN", "SELECT * FROM BANQUE" + filtre);
    for (; !q->Eof(); q->Next()) {
      std::string l = "#";
      for (int i = 0; i < q->FieldCount(); ++i) {
        const TField& champ = *q->Fields()[i];
        std::string valeur = champ.AsString();
        if (UpperCase(champ.FieldName()) == "BQE_CHEQUE" && !valeur.empty())
          valeur = sauve::Remplacer(sauve::Remplacer(sauve::SansNulFinal(valeur), "\r\n", "??crlf??"), ";", "£¤");
        l += (i == 0 ? "" : ";") + champ.FieldName() + "=" + valeur;
      }
      ligne(l);
    }
  }
  if (compta) {
    // 3. The bank-statement store rows of the dossier, 4. its 50 latest user actions.
    struct Partie { const char* prefixe; std::string sql; bool contenu; } parties[] = {
        {"#KELB#", "SELECT * FROM KEL_BANQUE" + filtre, true},
        {"#LAC#", "SELECT TOP 50 * FROM LOG_ACTION_UTILISATEUR" + filtre + " ORDER BY LAC_DATE DESC", false}};
    for (const Partie& p : parties) {
      auto q = sauve::Requete("DB_C_COMPTA", p.sql);
      for (; !q->Eof(); q->Next()) {
        std::string l = p.prefixe;
        for (int i = 0; i < q->FieldCount(); ++i) {
          const TField& champ = *q->Fields()[i];
          std::string valeur = champ.AsString();
          if (p.contenu && UpperCase(champ.FieldName()) == "KEL_CONTENU")
            valeur = sauve::Remplacer(sauve::SansNulFinal(valeur), "\r\n", "§");
          l += (i == 0 ? "" : "¤") + champ.FieldName() + "=" + valeur;
        }
        ligne(l);
      }
    }
  }
  return texte;
}

std::string TSauve::TexteDescription(bool Dump) const {
  std::string siren;
  auto q = sauve::Requete("DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE CAB_CODE=" +
                                             sauve::Litteral(CodeCabinetEnCours()) +
                                             " AND DOS_CODE=" + sauve::Litteral(CodeDossierEnCours()));
  if (!q->Eof()) siren = Trim(q->Fields()[0]->AsString());
  return std::string(Dump ? "Sauvegarde dossier (MariaDB) : " : "Sauvegarde dossier : ") +
         NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + "\r\nRaison sociale : " + NomDossier() +
         "\r\nSiren : " + siren + "\r\nDu " + DateToStr(Now());
}

bool TSauve::LanceZIP(const std::string& Chemin, const std::string& Comment, const TStringList& ListeASv,
                      TStringList ListeExclusion) {
  sauve::Supprimer(Chemin);
  const TParametrageCommun& p = ParametrageCommun();
  std::string commentaire;
  for (size_t i = 0; i < ListeASv.size(); ++i) commentaire += (i == 0 ? "\"" : " \"") + ListeASv[i] + "\"";
  commentaire += " |" + Comment + " |" + p.RepCommun + ";" + p.RepCompta + ";" + p.RepEtat + ";" + p.RepPaie;
  if (!CommentaireSvg.empty()) commentaire += ";" + CommentaireSvg;
  for (const char* m : {"*.ldb", "*.AOK", "*.MIG", "*.SAV*", "*.html", "*.vreVal", "KelDemande.trf"})
    ListeExclusion.push_back(m);
  try {
    KELZip::ArchiverFichiers(Chemin, ListeASv, SurProgressionSauvegardeZipFile, &ListeExclusion, true, commentaire,
                             MotDePasse);
  } catch (const EZipException& e) {
    throw EGestion("Problème pendant la sauvegarde. Sauvegarde non effectuée !\r\n\r\nMessage erreur : " +
                   std::string(e.what()));
  }
  if (!SVAuto) KelMessageDlg::Afficher("Sauvegarde effectuée !", mtInformation, mbOKSeul);
  return true;
}

bool TSauve::SauveDossier(const std::string& Chemin, bool SauvegardeMariaDB) {
  const TServicesSauvegarde& services = sauve::Services();
  const TParametrageCommun& param = ParametrageCommun();
  CheminSauvegarde = Chemin;
  const std::string cab = CodeCabinetEnCours(), dos = CodeDossierEnCours();
  const std::string nomRep = NomRepertoireDossier(cab, dos);
  const TAppli ouvert = AppliEnCours();
  const bool ouvertCompta = ouvert.count(aCompta) > 0;
  const TAppli applis = AppliASauvegarder.empty() ? ouvert : AppliASauvegarder;
  const bool compta = applis.count(aCompta) > 0, immo = applis.count(aImmo) > 0, ori = applis.count(aORI) > 0,
             paie = applis.count(aPaie) > 0;
  const std::string repCompta = RepDossierCompta();
  const std::string repPaie = paie || !ouvertCompta ? RepDossierPaie(cab, dos) : std::string();
  const std::string repTravail = ouvertCompta ? repCompta : repPaie;

  if (!CommunsSansServeur()) sauve::SupprimerFichiers(repTravail, "*._MDB");

  // The description file, in the temporary folder so that it reaches the archive's root.
  sauve::SupprimerFichiers(repTravail, nomRep + ".svd");
  const std::string svd = param.RepTemporaire + "/" + nomRep + ".SVD";
  const std::string fichierIVolta = repCompta + "/SavEcrIVolta";
  {
    const std::string description = DescriptionDossier(applis, ouvertCompta);
    std::ofstream f(svd, std::ios::binary | std::ios::trunc);
    f << pagescode::VersANSI(description);
    if (!f) throw EGestion("Impossible d'écrire le fichier " + svd + " !");
  }
  // Whatever the publication mode: entries keyed on the web are never left out of the archive. When they
  // cannot be read the backup fails rather than write an archive without them.
  bool ivolta = false;
  if (compta && DossierWebConnecte(true)) {
    try {
      ivolta = ExporterEcrituresIVolta(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA().DatabaseName(), fichierIVolta);
    } catch (...) {
      sauve::Supprimer(svd);
      sauve::Supprimer(fichierIVolta + "in");
      throw;
    }
  }

  TStringList masques{svd}, exclusions;
  // Without the service, a dossier whose accounting base is served by a MySQL/MariaDB engine is on the server:
  // its folder alone would make an archive without its accounting.
  const bool surServeur = services.DossierExisteSurServeur ? services.DossierExisteSurServeur(dos)
                                                           : sauve::BaseDossierSurServeur();
  const bool dump = surServeur && SauvegardeMariaDB;
  if (compta || immo || ori) {
    if (dump) {
      TAttente attente("AttenteSauvegardeDump");
      attente.SetTitre("Patientez...");
      attente.SetTexte("Sauvegarde en cours...");
      attente.SurTraitement = [&](TAttente*) {
        if (!services.SauvegarderBaseMariaDB)
          throw EGestion("Une erreur lors de la sauvegarde est survenue. La base n'a pas pu être correctement copiée.\r\n"
                         "Vérifier la structure et le format du chemin et si le problème persiste, veuillez contacter "
                         "l'assistance.");
        services.SauvegarderBaseMariaDB(SchemaComptaDossier(dos), repCompta);
      };
      try {
        attente.Executer();
      } catch (const EAbort&) {
        // The wait window has shown the failure.
        sauve::Supprimer(svd);
        sauve::Supprimer(fichierIVolta + "in");
        return false;
      }
    }
    masques.push_back(repCompta + "/*.*");
    exclusions.push_back(repCompta + "/*.SVD");
  }
  TStringList bases;
  for (const auto& [appli, base] : {std::pair{compta, "D_COMPTA"}, {immo, "D_IMMO"}, {ori, "D_REVISION"}}) {
    if (appli) bases.push_back(base);
    else exclusions.push_back(std::string(base) + ".*");
  }
  if (paie) {
    // A failure has been shown: the dossier's own files are saved all the same.
    if (services.SauvegarderBaseISolda) services.SauvegarderBaseISolda(repPaie);
    else SauvegarderBaseISolda(repPaie);
    masques.push_back(repPaie + "/*.*");
    const std::string millesime = services.MillesimePaie ? services.MillesimePaie() : DernierMillesimePaieDossier(repPaie);
    for (const std::string& nom : MillesimesPaieExclus(sauve::FichiersDe(repPaie, "D_PAIE*.mdb"),
                                                       MillesimesASauvegarder, millesime))
      exclusions.push_back(nom);
    exclusions.push_back(repPaie + "/*.SVD");
  } else {
    exclusions.push_back("D_PAIE*.*");
  }
  const std::string description = TexteDescription(dump);
  exclusions.push_back("*.RAN");
  exclusions.push_back("*._MDB");
  if (!AutoriserFonction("QGEN")) {
    exclusions.push_back("*.DET");
    exclusions.push_back("*.CMT");
  }
  if (SavSF) {
    NomFicSF = repCompta + "/Quillo.zip";
    if (services.ExporterDocumentsQuillo) services.ExporterDocumentsQuillo(NomFicSF);
    else KELLog::Ecrire("TSauve.ExporterDocumentsQuillo", "Objet \"quillo.scandoc\" non disponible");
  }

  // A dossier on the SQL server backed up without a dump goes into the archive as Jet copies of its databases,
  // each carrying the server's version so that the restore brings it up to date as it would any older base.
  const bool copieJet = !CommunsSansServeur() && surServeur && !SauvegardeMariaDB;
  std::vector<int32_t> versions;
  if (copieJet && !services.CopierBasesServeur)
    for (const std::string& b : bases)
      // The name as the structure makes it: a Linux server tells the cases of table names apart.
      versions.push_back(LireVersionBase("DB_" + b, KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(b)));
  // A web copy connected before the backup is connected again with the dossier: the entries stored after it
  // must still reach the copy, and a publication after it must find it.
  const bool copieWeb = ouvertCompta && DossierWebConnecte(true);
  FermerDossierGeneral(ouvert, false);
  sauve::Supprimer(repTravail + "/ErreursSauvegarde.rpt");
  auto rouvrir = [&] {
    OuvrirDossierGeneral(dos, ouvert, false, copieWeb, true, false, false);
    sauve::Supprimer(svd);
    if (SavSF) sauve::Supprimer(NomFicSF);
    if (ivolta || fs::exists(fichierIVolta + "in")) sauve::Supprimer(fichierIVolta + "in");
    if (surServeur) {
      for (const std::string& b : bases) sauve::Supprimer(repCompta + "/" + b + ".MDB");
      sauve::Supprimer(repCompta + "/compta.gz");
    }
  };
  bool resultat = false;
  try {
    if (copieJet) {
      bool copiees = false;
      if (services.CopierBasesServeur) {
        copiees = services.CopierBasesServeur(bases);
      } else if (SauvegarderRestaurerDonneesSQL(dos, tsrSauvegarde, bases, LireMDPDossier(cab, dos))) {
        for (size_t i = 0; i < bases.size(); ++i) {
          std::unique_ptr<TKELDataBase> jet =
              KELBdd::CreerConnexion(repCompta + "/" + bases[i] + ".MDB", "DB_" + bases[i] + "_Sauvegarde", true, "",
                                     RepertoireBase(), "DB_" + bases[i] + ".STRUCT");
          KELBdd::ExecuterSQL(*jet, "DELETE * FROM VERSION");
          KELBdd::ExecuterSQL(*jet, Format("INSERT INTO VERSION (VER_NUM) VALUES (%d)", versions[i]));
        }
        copiees = true;
      }
      if (!copiees) {
        rouvrir();
        return false;
      }
    }
    resultat = LanceZIP(Chemin, description, masques, exclusions);
  } catch (...) {
    try {
      rouvrir();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TSauve.SauveDossier", MessageException(e));
    }
    throw;
  }
  rouvrir();
  // Only a backup made is written to the firm's journal of actions, not one that failed on the way.
  if (resultat && ouvertCompta) TLogActionsUtilisateurs::AjouterLog(tlcSauvegarde);
  return resultat;
}

}  // namespace kel
