// The tax package's EDI-TDFC file of `kel_demo sorties` (see SortieTDFC.h).
#include "demo/SortieTDFC.h"

#include <cmath>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "demo/OutilsDemo.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_VerificationEcritures.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/ControlesTDFC.h"
#include "edi/tdfc/DestinatairesTDFC.h"
#include "edi/tdfc/EnvoiTDFC.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

// The operator of the window as the demo stands in for it: the forms year of its exercise 2024 is the one the
// release calls N-1, and the question about it is answered Yes; so is the one about the entries not validated
// (the demo's are never validated, and the dossier does not block its filings on them); any other question No.
// The questions answered are kept, in their order, for the control report.
class TOperateurTDFC : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    if (Boutons == mbOKSeul) return mrOk;
    const bool oui = Message.rfind("Le millésime cerfas \"2025\" est le millésime N-1 !", 0) == 0 ||
                     Message.rfind("ATTENTION ! Il existe des écritures non validées pour la période demandée !", 0) == 0;
    Questions.emplace_back(Message, oui);
    return oui ? mrYes : mrNo;
  }
  std::vector<std::pair<std::string, bool>> Questions;
};

// A message on one line.
std::string SurUneLigne(const std::string& Texte) {
  return StringReplace(StringReplace(StringReplace(Texte, "\r\n", " ", rfReplaceAll), "\n", " ", rfReplaceAll), "\r", " ",
                       rfReplaceAll);
}

}  // namespace

std::string GenererLiasseTDFC(const fs::path& Exemples, const fs::path& Sorties) {
  // An earlier run's file never stands for this one.
  std::error_code ec;
  for (const char* f : {"edi-tdfc.txt", "controle-edi-tdfc.txt"}) fs::remove(Sorties / f, ec);
  const int32_t millesime = 2025;
  const std::string centre = "CGARHONE";
  // The states and the zone mapping are in the booklet bases: open for the run only.
  const TBasesPlaquetteOuvertes plaquette;
  TGenerationTDFC g;
  g.Millesime = millesime;
  g.RepertoireEtats = ParametrageCommun().RepEtat;
  // The income statement's layout in the forms year's folder of the statements, where the run looks for it.
  const fs::path layout = fs::path(g.RepertoireEtats) / std::to_string(millesime) / "2052-1.VRE";
  fs::create_directories(layout.parent_path());
  fs::copy_file(Exemples / layout.filename(), layout, fs::copy_options::overwrite_existing);
  const TDateTime echange = EncodeDate(2025, 4, 30) + EncodeTime(10, 0, 0, 0);
  g.Horloge = [echange] { return echange; };
  g.DateEchange = echange;
  g.NomEditeur = "Kel Démo";
  g.NomLogiciel = "kel_demo";
  g.TDTPED = g.ENTPED = g.OGAPED = g.PEDDGI = g.PEDOGA = {"1.0", "DEMO"};
  g.NumRelease = g.NumReleaseOGA = g.NumReleaseEnvoiDirect = g.NumReleaseEnvoiDirectOGA = NumeroReleaseTDFC(millesime);
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const std::string rof = LireReferenceObligationFiscale("TDFC");
  // The reference typed in the window when the dossier has none stored: its corporate-tax obligation.
  g.RefFiscale = rof.empty() ? std::string("IS1") : RefFiscaleAffichee(rof, d.PR_CODE, d.DOS_IMP);
  const std::string cvae = LireReferenceObligationFiscale("CVAETDFC");
  g.RefFiscaleCVAE = cvae.empty() ? std::string("CVAE1") : cvae;
  g.EditCheminCreation = Sorties.string();
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_SIREN, DOS_NIC FROM DOSSIER WHERE CAB_CODE = " +
                                                     KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                                                     KELValSQLJet::Instance().Texte(CodeDossierEnCours()));
    if (!q->Eof()) g.SiretDossier = Trim(q->FieldByName("DOS_SIREN").AsString()) + Trim(q->FieldByName("DOS_NIC").AsString());
  }

  // The window's opening: the firm's only EDI partner becomes the dossier's (its settings row made when missing).
  if (KELBdd::CompterNbEnregTable("DB_C_COMPTA", "TRANSFERT_EDILIASSE") == 1) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT TEDI_CODE FROM TRANSFERT_EDILIASSE");
    const std::string code = KELValSQLJet::Instance().Texte(q->FieldByName("TEDI_CODE").AsString());
    KELBdd::ExecuterSQL("DB_D_COMPTA", KELBdd::CompterNbEnregTable("DB_D_COMPTA", "PARAMETRE") > 0
                                           ? "UPDATE PARAMETRE SET PAR_INFO_TRANS = " + code
                                           : "INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES (" + code + ")");
  }
  // The recipients as the window lists them, every kind shown; the firm's management centre ticked.
  const std::string typeCabinet(1, DataModuleBDDCommun().EnregCabinet().CAB_TYPE);
  TChoixDestinatairesTDFC choix;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", RequeteDestinatairesTDFC(true, typeCabinet, "", {}, {}));
    for (; !q->Eof(); q->Next()) g.Destinataires.push_back(LireDestinataireTDFC(*q));
  }
  bool trouve = false;
  for (const TDestinataireTDFC& r : g.Destinataires)
    if (r.DEST_CODE == centre) trouve = choix.Cocher(r, g.Destinataires);
  if (!trouve) throw EKELException("kel_demo", "Le destinataire " + centre + " ne peut pas recevoir la liasse");
  for (TDestinataireTDFC& r : g.Destinataires) r.Choisi = choix.Choisis.count(r.DEST_CODE) > 0;
  g.ListeTypeDest = choix.Types;
  g.ConstruireListesEtats();

  TSaisieControlesTDFC s;
  s.Millesime = std::to_string(millesime);
  s.RefFiscale = g.RefFiscale;
  s.RefFiscaleCVAE = g.RefFiscaleCVAE;
  s.EMailDossier = s.AdresseEMailOrigine = Trim(d.DOS_ADR_EMAIL);
  s.Siret = g.SiretDossier;
  s.CheminCreationExiste = fs::is_directory(Sorties);
  for (const auto& [cle, etat] : g.ListeEtatTransmis) s.EtatsTransmis.push_back(etat.TDFC);
  s.NbDestinataires = choix.Choisis.size();
  s.TypesDestinataires = choix.Types;
  s.FinExercice = FinExercice();
  s.DebutExerciceN1 = DebutExerciceNMoins(1);
  s.Aujourdhui = std::floor(echange);
  s.PlanReference = d.PR_CODE;
  s.Imposition = d.DOS_IMP;
  // The dossier's mode, or the firm's when the dossier defers to it ("C").
  s.BlocageEDI = ModeBlocageEDI();
  if (s.BlocageEDI.empty()) s.BlocageEDI = "0";
  s.IdOGA = Trim(TexteParametreDossier("PAR_ID_OGA"));
  if (s.IdOGA == "0") s.IdOGA.clear();
  s.EcrituresNonValidees = [](TDateTime Date) { return ExisteEcrituresNonValidees(Date); };
  g.CalculerChiffresCles(false);
  s.ChiffresCles = LireChiffresClesControle();
  auto operateur = std::make_shared<TOperateurTDFC>();
  KelMessageDlg::DefinirDialogue(operateur);
  struct TRetirer {
    ~TRetirer() { KelMessageDlg::DefinirDialogue(nullptr); }
  } retirer;
  const TResultatControlesTDFC r = ControlerAvantGenerationTDFC(s);
  if (!r.Passe)
    throw EKELException("kel_demo", "Fichier EDI-TDFC non généré : " +
                                        (r.Echecs.empty() ? std::string() : SurUneLigne(r.Echecs.front().Message)));

  const TCompteurJourTDFC compteur = LireCompteurJourTDFC(CodeCabinetEnCours());
  const int32_t referenceControle = GenererReferenceControle(CodeCabinetEnCours(), CodeDossierEnCours(), echange);
  g.ReferenceEmetteur = ReferenceEmetteurTDFC(false, "", referenceControle, echange, compteur.Date, compteur.Numero);
  g.CheminFichier = CheminFichierTDFC(Sorties.string(), RepertoireDossierEnCours(), g.ReferenceEmetteur, "", s.Millesime, {});
  g.CreerGenerationES(false);
  try {
    g.GenererFichierEDITDFC();
  } catch (...) {
    SupprimerFichiersGeneresTDFC(g.ListeFicGen, g.ListeNumOrig, -1);
    throw;
  }
  // The end of generation's control report: an error keeps the file from being filed (nothing stays), a warning
  // does not.
  std::string controle = "Contrôle du fichier EDI-TDFC du dossier DEMO\nFormulaire;Zone;Message;Valeur\n", erreurs;
  for (const auto& [question, oui] : operateur->Questions)
    controle += "Contrôle avant génération;;" + SurUneLigne(question) + ";" + (oui ? "Oui" : "Non") + "\n";
  for (const auto& m : g.ListeErreursEDI) {
    const std::string texte = SurUneLigne(m->LibelleErreur1);
    if (m->TypeMessageEDI == tmErreur) erreurs += "\n  " + m->Etat + " " + m->CodeZone + " : " + texte;
    controle += m->Etat + ";" + m->CodeZone + ";" + texte + ";" + m->Valeur + "\n";
  }
  const bool ecrit = g.ListeFicGen.size() == 1 && fs::exists(g.CheminFichier);
  const std::string octets = ecrit ? LireTexte(g.CheminFichier) : std::string();
  // Not filed: the file and the log rows of its messages go, as when the filing question is answered No.
  SupprimerFichiersGeneresTDFC(g.ListeFicGen, g.ListeNumOrig, -1);
  if (!erreurs.empty() || !ecrit)
    throw EKELException("kel_demo", "Fichier EDI-TDFC non produit, la génération a relevé des erreurs :" + erreurs);
  EcrireSortie(Sorties / "controle-edi-tdfc.txt", controle);
  EcrireSortie(Sorties / "edi-tdfc.txt", octets);

  // What the file carries, read back from its segments.
  int32_t segments = 0, comptes = 0, zones = 0;
  std::string messages, formulaire, zone, montants;
  Currency debit, credit;
  std::string segment;
  for (size_t i = 0; i < octets.size(); ++i) {
    if (octets[i] == '?' && i + 1 < octets.size()) {
      segment += octets.substr(i, 2);
      ++i;
      continue;
    }
    if (octets[i] != '\'') {
      segment += octets[i];
      continue;
    }
    ++segments;
    const auto montant = [&segment] {
      const size_t debut = segment.find(':') + 1, fin = segment.find(':', debut);
      return StrToCurr(segment.substr(debut, fin - debut));
    };
    if (segment.rfind("UNH+", 0) == 0) {
      const size_t debut = segment.find('+', 4) + 1;
      messages += (messages.empty() ? "" : ", ") + segment.substr(debut, segment.find(':', debut) - debut);
    } else if (segment.rfind("IND++", 0) == 0 && segment.size() >= 27) {
      // "IND++" form (10 characters), year (2), occurrence and line (8), zone (2), tag.
      ++zones;
      formulaire = Trim(segment.substr(5, 10));
      zone = segment.substr(25, 2);
    } else if (segment.rfind("MOA+ZZZ:", 0) == 0 && !formulaire.empty() && formulaire != "F-IDENTIF") {
      montants += (montants.empty() ? formulaire + " " : ", ") + zone + " " + Montant(StrToCurr(segment.substr(8)));
    } else if (segment.rfind("LIN+", 0) == 0) {
      ++comptes;
    } else if (segment.rfind("MOA+375:", 0) == 0) {
      debit = debit + montant();
    } else if (segment.rfind("MOA+374:", 0) == 0) {
      credit = credit + montant();
    }
    segment.clear();
  }
  std::string relais;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT T.TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE T");
    if (!q->Eof()) relais = Trim(q->FieldByName("TEDI_NUM_RELAIS").AsString());
  }
  return "liasse " + s.Millesime + " pour " + centre + " (OGA) par le relais " + relais + " : messages " + messages + " ; " +
         std::to_string(zones) + " zones dont " + montants + " ; balance de " + std::to_string(comptes) +
         " comptes, mouvements débit " + Montant(debit) + ", crédit " + Montant(credit) + " ; " + std::to_string(segments) +
         " segments, " + std::to_string(operateur->Questions.size()) + " question(s) avant génération, " +
         std::to_string(g.ListeErreursEDI.size()) + " message(s) de contrôle (edi-tdfc.txt)";
}

}  // namespace kel::demo
