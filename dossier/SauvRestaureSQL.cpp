// The SQL backup and restore of dossier data (see the header).
#include "dossier/SauvRestaureSQL.h"

#include <fstream>
#include <memory>
#include <vector>

#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/transfer/TTransfertDonnees.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/BarresProgression.h"

namespace kel {

namespace {

using dal::Joindre;

// Copies a dossier's databases between the server and Jet files, in either direction, under three
// nested progress bars. SauvegarderRestaurerDonneesSQL fills a job and gives it to the bar window,
// whose callback runs Traiter; the job's MessageErreur then carries failure back. Traiter pairs a
// file with a server base for each listed name and picks source and destination by direction.
// Refused rows are gathered and shown at the end, while an exception stops the run. After a
// backup, the names accepted here (D_COMPTA exactly, or a D_PAIE prefix, but not D_IMMO) can
// receive a password.
bool BaseProtegee(const std::string& Nom) { return Nom == "D_COMPTA" || Nom.starts_with("D_PAIE"); }

// Accounting wins: a running set with both accounting and payroll gives the accounting root, and
// payroll's root serves when accounting is absent.
std::string RacineDossiers() {
  return AppliEnCours().count(aCompta) != 0 ? ParametrageCommun().RepCompta : ParametrageCommun().RepPaie;
}

}  // namespace

void TSauvRestaure::Traiter() {
  TTripleBarreProgression& barres = *TripleBarreSauvRestaureDossier;
  const bool sauvegarde = TypeTraitement == tsrSauvegarde;
  const std::string repertoire = Joindre(RacineDossiers(), NomRepertoireDossier(CodeCabinetEnCours(), CodeDossier));
  try {
    // This object is a model that is not run itself: it holds the ignored tables and the
    // callbacks, which each base's own transfer copies in the loop.
    TTransfertDonnees copie(RepertoireBase(), sauvegarde, sauvegarde);
    copie.ListeTablesAIgnorer.push_back("VERSION");
    copie.IgnorerErreurs = true;
    // The callbacks hold the bars by reference, so the bars must outlive the transfers. Index 0 is
    // the top bar (bases), 1 the middle (tables), 2 the bottom (rows); with three bases the first
    // caption reads "1 sur 3".
    copie.SurNouvelleBase = [&barres](int32_t NbTables, const std::string& NomBase) {
      barres.SetIntituleHaut(Format("Bases de données (%d sur %d)", barres.Position(0), barres.Max(0)));
      barres.SetIntituleIndHaut(NomBase);
      barres.SetMaxBarreMilieu(NbTables);
      barres.SetPositionBarreMilieu(1);
    };
    copie.SurNouvelleTable = [&barres](int32_t NbEnreg) {
      // An empty table gets a maximum of 1 with position 1, so the bar has no zero range and
      // appears complete while the caption says 0.
      barres.SetMaxBarreBas(NbEnreg == 0 ? 1 : NbEnreg);
      barres.SetPositionBarreBas(1);
      barres.SetIntituleBas(Format("Enregistrements (%d)", NbEnreg));
    };
    copie.SurChangementTable = [&barres](const std::string& Table) {
      barres.SetIntituleMilieu(Format("Tables (%d sur %d)", barres.Position(1), barres.Max(1)));
      barres.SetIntituleIndMilieu(Table);
    };
    copie.SurTableSuivante = [&barres] { barres.SetPositionBarreMilieu(barres.Position(1) + 1); };
    copie.SurEnregSuivant = [&barres] { barres.SetPositionBarreBas(barres.Position(2) + 1); };
    copie.SurFinTransfert = [&barres] {
      barres.SetIntituleHaut("Bases de données");
      barres.SetIntituleMilieu("Tables");
      barres.SetIntituleBas("Enregistrements");
    };
    const size_t nbBases = ListeBases == nullptr ? 0 : ListeBases->size();
    barres.SetMaxBarreHaut(static_cast<int>(nbBases));
    barres.SetPositionBarreHaut(1);
    // A null list counts as an empty one. Raised inside the try, this error also goes through the
    // handler below, which fills MessageErreur.
    if (nbBases == 0) throw EGestion("Aucune base de données n'a été trouvée !");

    std::vector<std::string> erreurs;
    TKELDataBase travail;
    travail.SetDatabaseName("DB_D_RESTAURATION");
    TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
    // A null pointer here means that the commons are not on the MySQL engine; the loop then
    // describes the server side as a web service.
    auto* communMySQL = dynamic_cast<TKELMoteurMySQL*>(commun.Moteur());
    for (const std::string& nom : *ListeBases) {
      // The store keeps no Jet password (SecuriteDossier.h): the protected files are read and written as they are.
      const std::string structure =
          "DB_" + (AppliEnCours() == TAppli{aPaie} && nom.starts_with("D_PAIE") ? std::string("D_PAIE") : nom) + ".STRUCT";
      const std::string fichier = Joindre(repertoire, nom + ".MDB");
      auto jet = std::make_unique<TBase>();
      jet->ParametresBaseJet(fichier, nom, "");
      jet->NomFichierStruct = structure;
      auto serveur = std::make_unique<TBase>();
      const std::string nomServeur = NomBaseMoteur(commun.Moteur(), nom, CodeCabinetEnCours(), CodeDossier);
      if (communMySQL != nullptr) {
        const TParametrageCommun& p = ParametrageCommun();
        // Names beginning with "D" go to the dossiers' server and the others to the data server,
        // with the user and password of the commons connection in both cases.
        serveur->ParametresBaseMySQL(nom.starts_with("D") ? p.AdrSrvDossiers : p.AdrSrvDonnees, nomServeur,
                                     communMySQL->NomUtilisateur(), communMySQL->MotDePasse());
      } else {
        serveur->ParametresBaseWebService(ParametrageCommun().AdrSrvDonnees, nomServeur);
        serveur->TypeService = ParametrageCommun().TypeService;
      }
      serveur->NomFichierStruct = structure;
      if (!sauvegarde) {
        // The file is brought to the structure the program expects before its data is read.
        travail.Close();
        travail.SetRepertoireStructure(RepertoireBase());
        travail.SetNomFichierStruct(structure);
        travail.CreerMoteur(TTypeMoteurKEL::Jet(), fichier);
        InitBDD(&travail, fichier, true, "", CodeCabinetEnCours(), CodeDossier);
        // The working connection is closed again so that it does not hold the file while the
        // transfer reads it; the same object serves the next base.
        travail.Close();
      }
      const bool versServeurMySQL = !sauvegarde && communMySQL != nullptr;
      // Each pointer is moved once, to source or destination by direction, and is empty
      // afterwards. Anything to set on either base, such as NomFichierStruct, must therefore be
      // set before this line.
      TTransfertDonnees transfert(sauvegarde ? std::move(serveur) : std::move(jet),
                                  sauvegarde ? std::move(jet) : std::move(serveur), RepertoireBase(), sauvegarde,
                                  sauvegarde);
      transfert.ListeTablesAIgnorer = copie.ListeTablesAIgnorer;
      transfert.IgnorerErreurs = true;
      transfert.SurNouvelleBase = copie.SurNouvelleBase;
      transfert.SurNouvelleTable = copie.SurNouvelleTable;
      transfert.SurChangementTable = copie.SurChangementTable;
      transfert.SurTableSuivante = copie.SurTableSuivante;
      transfert.SurEnregSuivant = copie.SurEnregSuivant;
      transfert.SurFinTransfert = copie.SurFinTransfert;
      transfert.Transferer();
      // The errors are taken over here because the transfer object, and its list with it, ends
      // with this turn of the loop.
      for (const std::string& e : transfert.ListeErreurs()) erreurs.push_back(e);
      if (versServeurMySQL) {
        TKELDataBase& destination = transfert.BaseDestination().KELDataBase();
        // The transfer may have left its destination closed, and the tables created below need an
        // open connection.
        if (!destination.Connected()) destination.Open();
        // The description file is the server schema's (D_COMPTA, D_IMMO and D_REVISION share "compta.ini").
        KELGestionBddSQL::CreerTableDescription(
            destination, Joindre(RepertoireBase(), KELGestionBdd::NomFichierDescription(nomServeur)));
        KELGestionBddSQL::CreerTableParametre(destination);
        KELGestionBddSQL::CreerTableModeleParam(destination);
      }
      barres.SetPositionBarreHaut(barres.Position(0) + 1);
    }
    if (!erreurs.empty()) {
      // A restore's refused rows are shown too: the caller removes the restored files once the copy is done, and
      // the server's dossier would lack them without a word.
      TListeErreurs liste;
      for (const std::string& e : erreurs) liste.Ajouter(e);
      AfficherListeErreurs(sauvegarde ? "Anomalies rencontrées lors de la sauvegarde"
                                      : "Anomalies rencontrées lors de la restauration",
                           liste);
      if (sauvegarde) {
        // Binary mode keeps the written "\r\n" as it is, where text mode on Windows would turn it
        // into "\r\r\n". An earlier report is replaced.
        std::ofstream rapport(Joindre(repertoire, "ErreursSauvegarde.rpt"), std::ios::binary | std::ios::trunc);
        for (const std::string& e : erreurs) rapport << e << "\r\n";
      }
    }
    // Passwords come after the last transfer, because the files were opened above with an empty
    // one. MotDePasseDossier only decides whether this step runs; the password applied comes from
    // MotDePasseJetDossier.
    if (sauvegarde && !MotDePasseDossier.empty())
      for (const std::string& nom : *ListeBases)
        if (BaseProtegee(nom))
          ChangerMDPBaseJet(Joindre(Joindre(nom == "D_COMPTA" ? ParametrageCommun().RepCompta : ParametrageCommun().RepPaie,
                                            NomRepertoireDossier(CodeCabinetEnCours(), CodeDossier)),
                                      nom + ".MDB"),
                            "", MotDePasseJetDossier());
  } catch (const std::exception& e) {
    MessageErreur = MessageException(e);
    // The class name stands in for an empty text, since the caller takes an empty MessageErreur as
    // success.
    if (MessageErreur.empty()) MessageErreur = NomClasseException(e);
    throw EGestion(MessageErreur);
  }
}

bool SauvegarderRestaurerDonneesSQL(const std::string& CodeDossier, int TypeTraitement, const TStringList& ListeBases,
                                    const std::string& MotDePasseDossier) {
  // With no dossier on the server there is nothing to copy: the answer is true and no window
  // opens.
  if (!DossierExisteSurServeur(CodeDossier)) return true;
  TSauvRestaure job;
  // Only 1 selects a restore; any other value runs a backup.
  job.TypeTraitement = TypeTraitement == 1 ? tsrRestauration : tsrSauvegarde;
  job.CodeDossier = CodeDossier;
  job.MotDePasseDossier = MotDePasseDossier;
  // The job keeps the address of the caller's list, not a copy, so the list must stay alive and
  // unchanged until Executer returns.
  job.ListeBases = &ListeBases;
  TTripleBarreProgression barres;
  job.TripleBarreSauvRestaureDossier = &barres;
  barres.SetTitre(job.TypeTraitement == tsrSauvegarde ? "Sauvegarde des données" : "Restauration des données");
  barres.SurTraitement = [&job](TBarresProgression*) { job.Traiter(); };
  barres.Executer();
  // Rows refused during the copy do not make this false: they are listed on screen, and only an
  // exception in Traiter fills MessageErreur.
  return job.MessageErreur.empty();
}

}  // namespace kel
