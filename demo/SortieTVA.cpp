// The first quarter's VAT return of dossier "DEMO" and its EDI-TVA file (see SortieTVA.h).
#include "demo/SortieTVA.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "data/KELBdd.h"
#include "demo/OutilsDemo.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/EnvoiEDITVA.h"
#include "edi/GenerationEDITVA.h"
#include "edi/HistoriqueEDI.h"
#include "edi/SegmentsEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/MontantsDeclarationTVA.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

// The return: the first quarter of 2024, declared in the quarter's last month.
constexpr int32_t kAnnee = 2024;
constexpr int32_t kMois = 3;

// The segments of an interchange: each ends at an apostrophe that no "?" releases.
size_t CompterSegments(const std::string& Interchange) {
  size_t n = 0;
  for (size_t i = 0; i < Interchange.size(); ++i) {
    if (Interchange[i] == '?') ++i;
    else if (Interchange[i] == '\'') ++n;
  }
  return n;
}

const KELValSQL& Litteraux() { return KELValSQLJet::Instance(); }

std::string Champ(TKELQuery& Q, const char* Nom) { return Q.Eof() ? std::string() : Trim(Q.FieldByName(Nom).AsString()); }

// ---- The return ------------------------------------------------------------------------------------------------------

struct TDeclaration {
  int32_t Cases = 0;
  TMontantsDeclarationTVA Montants;
  std::string Regime;
  TStringList Avertissements;
};

// The return computed anew and stored, its error list accepted as the return window's user accepts it; its
// boxes read back from the store into declaration-tva.txt.
TDeclaration CalculerDeclaration(const fs::path& Sorties) {
  TDeclaration d;
  TGenerationDeclarationTVA generation;
  TContexteDeclarationTVA& c = generation.Contexte;
  c.Annee = kAnnee;
  c.Mois = kMois;
  c.TypeTVA = TypeTVADossier();
  c.ParamDossier = LireParamTVADossier();
  c.ParamCabinet = LireParamTVACommun();
  // The plain pages the computation lays in the user's temporary folder for the pages no official layout is
  // installed for: no preview shows them here, they go with the run.
  struct TPagesProvisoires {
    const TPagesDeclarationTVA& Pages;
    ~TPagesProvisoires() {
      const fs::path modeles = fs::path(KELChemin::GetCheminTempUtilisateur()) / "modeles_tva";
      std::error_code ec;
      for (const auto* liste : {&Pages.Formulaire, &Pages.Remboursement, &Pages.TIC})
        for (const TPageDeclarationTVA& p : *liste)
          if (fs::path(p.Fichier).parent_path() == modeles) fs::remove(p.Fichier, ec);
      fs::remove(modeles, ec);
    }
  } provisoires{generation.Pages};
  // The dossier's first return: no credit carried from an earlier one (Contexte.Report stays 0).
  std::string refus;
  if (!generation.Preparer(TReponseExistantTVA::Regenerer, refus))
    throw EKELException("kel_demo", "Déclaration de TVA " + Format("%.2d/%d", kMois, kAnnee) + " non générée" +
                                        (refus.empty() ? std::string(" (période tenue par un autre traitement)") : " : " + refus));
  d.Avertissements = c.Erreurs;
  generation.Terminer(true);

  d.Regime = Trim(DataModuleBDDCommun().EnregDossier().DOS_REG);
  std::string rapport = Format("Déclaration de TVA %.2d/%d du dossier DEMO (régime %s)\nCase;Texte;Base;TVA\n", kMois,
                               kAnnee, d.Regime.c_str());
  const int32_t ct = generation.CodeDeclaration();
  bool neant = false;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA "
                                                        "WHERE CT_CODE = %d ORDER BY LCT_REF",
                                                        ct));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string ref = q->FieldByName("LCT_REF").AsString(), texte = Trim(q->FieldByName("LCT_TEXTE").AsString());
      const Currency ht = Currency::DepuisDouble(q->FieldByName("LCT_HT").AsFloat());
      const Currency tva = Currency::DepuisDouble(q->FieldByName("LCT_TVA").AsFloat());
      if (ref == "NEANT" && texte == "X") neant = true;
      // The boxes of the pages that stay empty are stored too; the file lists those the return fills.
      if (texte.empty() && ht == Currency() && tva == Currency()) continue;
      ++d.Cases;
      rapport += ref + ";" + texte + ";" + Montant(ht) + ";" + Montant(tva) + "\n";
    }
  }
  rapport += "Base;Case;Code TVA;Taux;Comptabilisée;Calculée\n";
  {
    auto q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LIGNE_CERFA_TVA.LCT_REF, SAISIE_HT.TVA_CODE, SAISIE_HT.SH_TAUX, SAISIE_HT.SH_MT_COMPTA, "
               "SAISIE_HT.SH_MT_CALC FROM SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON SAISIE_HT.LCT_CODE = "
               "LIGNE_CERFA_TVA.LCT_CODE WHERE LIGNE_CERFA_TVA.CT_CODE = %d ORDER BY LIGNE_CERFA_TVA.LCT_REF, "
               "SAISIE_HT.TVA_CODE",
               ct));
    for (q->First(); !q->Eof(); q->Next())
      rapport += "Base;" + q->Fields()[0]->AsString() + ";" + q->Fields()[1]->AsString() + ";" +
                 Montant(Currency::DepuisDouble(q->Fields()[2]->AsFloat())) + ";" +
                 Montant(Currency::DepuisDouble(q->Fields()[3]->AsFloat())) + ";" +
                 Montant(Currency::DepuisDouble(q->Fields()[4]->AsFloat())) + "\n";
  }
  // The amounts the VAT assistant lists for the stored return.
  TInfosCerfasTVA infos;
  infos.Charger(TInfosCerfasTVA::LireLignes());
  TDeclarationTVA declaration;
  declaration.Annee = kAnnee;
  declaration.Mois = kMois;
  declaration.Regime = d.Regime;
  declaration.Neant = neant;
  d.Montants = CalculerMontantsDeclarationTVA(infos, declaration, TDossierTVA::Lire());
  const TMontantsDeclarationTVA& m = d.Montants;
  rapport += "Total;TVA collectée;TVA déductible;TVA due;Crédit à reporter\nTotal;" + Montant(m.TVA_COL) + ";" +
             Montant(m.TVA_DED) + ";" + Montant(m.A_PAYER) + ";" + Montant(m.A_REPORTER) + "\n";
  for (const std::string& l : d.Avertissements) rapport += "Avertissement;" + l + "\n";
  EcrireSortie(Sorties / "declaration-tva.txt", rapport);
  return d;
}

// ---- The EDI-TVA file --------------------------------------------------------------------------------------------------

// The booklet base whose zone table maps the return's boxes to the file's zones: the open one, else the
// delivered one of the installation for the time of the generation.
std::unique_ptr<TKELDataBase> OuvrirBasePlaquette() {
  if (const TKELDataBase* ouverte = TKELDataBase::ChercherDataBase("DB_C_PLAQVR"); ouverte != nullptr) {
    // A base declared under the alias answers for it, open or not: a closed one would hide the one opened here.
    if (ouverte->Connected()) return nullptr;
    throw EKELException("kel_demo", "La base plaquette (DB_C_PLAQVR) est déclarée mais fermée");
  }
  const std::string livree = KELFichier::TrouverSansCasse((fs::path(RepertoireBase()) / "C_PLAQVR.DB").string());
  if (livree.empty())
    throw EKELException("kel_demo", "La base plaquette livrée (C_PLAQVR.DB) est absente de \"" + RepertoireBase() + "\"");
  return KELBdd::CreerConnexion(livree, "DB_C_PLAQVR", true, "", RepertoireBase(), "DB_C_PLAQVR.STRUCT");
}

struct TFichierTVA {
  std::string Nom;
  size_t Segments = 0, Zones = 0;
  std::vector<std::string> Messages;
};

// The file written as the EDI-TVA window's unattended run writes it: the window's initialisation of the values
// from the dossier and the firm, the payment of the amount due from the dossier's bank, the checks made before any
// file, the generation into a private work folder, the file moved into Sorties once generated.
TFichierTVA EcrireFichierEDITVA(const fs::path& Travail, const fs::path& Sorties, const TDeclaration& Declaration) {
  TGenerationEDITVA g;
  g.AnneeGen = kAnnee;
  g.MoisGen = kMois;
  g.Assujetti = 0;
  g.RegimeTVA = Declaration.Regime;
  g.EnvoieAuto = true;
  const std::string cabinet = CodeCabinetEnCours(), dossier = CodeDossierEnCours();
  // The exchange is dated as a firm files the quarter's return, so that the file's name and the summary are the
  // same at every run.
  const TDateTime echange = EncodeDate(kAnnee, 4, 15) + EncodeTime(9, 30, 0, 0);
  g.Horloge = [echange] { return echange; };
  g.MaskEditDate = DateToStr(echange);
  g.MaskEditHeure = FormatDateTime("hh:nn", echange);
  g.MaskEditDeclaration = Format("%.2d/%.4d", kMois, kAnnee);
  const std::string rof = LireReferenceObligationFiscale("TVA");
  g.EditRefFiscale = rof.empty() ? "TVA1" : rof;
  g.RbtTVA = EstRemboursementDemande(kMois, kAnnee, 1, 0, false);
  g.CheckBoxRembTVA = g.RbtTVA;
  g.DeclarationTIC = ExisteAnnexeTIC(kAnnee, kMois, 0, false);
  g.ExisteRefCa3Marge = ExisteMontantLignes62x(kAnnee, kMois, 0, false);

  std::string siret;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_REG, DOS_SIREN, DOS_NIC FROM DOSSIER WHERE CAB_CODE = " +
                                                     Litteraux().Texte(cabinet) + " AND DOS_CODE = " + Litteraux().Texte(dossier));
    g.EditCodeRegime = g.RegimeTVA.empty() ? Champ(*q, "DOS_REG") : g.RegimeTVA;
    siret = Champ(*q, "DOS_SIREN") + Champ(*q, "DOS_NIC");
  }
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CAB_DATE_CPT, CAB_NUM_GEN_JOUR, CAB_NUM_AGR_DGI, CAB_ALIAS_TEDECO, "
                                                 "CAB_SIGNE FROM CABINET_PARAMETRE WHERE CAB_CODE = " +
                                                     Litteraux().Texte(cabinet));
    const bool ligne = !q->Eof();
    g.EditRefEmet = ReferenceEmetteurEDITVA(echange, ligne ? q->FieldByName("CAB_DATE_CPT").AsDateTime() : 0,
                                            ligne && !q->FieldByName("CAB_NUM_GEN_JOUR").IsNull()
                                                ? q->FieldByName("CAB_NUM_GEN_JOUR").AsInteger()
                                                : 0);
    g.CAB_AGREMENT_DGI = Champ(*q, "CAB_NUM_AGR_DGI");
    g.AliasTDFC = Format("%8s", Champ(*q, "CAB_ALIAS_TEDECO"));
    g.RadioGroupSIGNE = ligne && q->FieldByName("CAB_SIGNE").AsBoolean() ? 0 : 1;
  }
  // The dossier's EDI partner, else the firm's only one; the dossier's approved body and its number.
  std::string partenaire = "!!!!! NON RENSEIGNE !!!!!";
  {
    auto p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_INFO_TRANS, PAR_ID_OGA, PAR_NUMADH FROM PARAMETRE");
    int32_t code = 0;
    const bool nomme = TryStrToInt(Champ(*p, "PAR_INFO_TRANS"), code);
    g.OGADossier = Champ(*p, "PAR_ID_OGA") == "0" ? std::string() : Champ(*p, "PAR_ID_OGA");
    g.OGANumAdh = Champ(*p, "PAR_NUMADH");
    auto t = KELBdd::CreerRequete("DB_C_COMPTA", nomme ? Format("SELECT TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE FROM "
                                                                "TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d",
                                                                code)
                                                       : std::string("SELECT TEDI_CODE, TEDI_RS, TEDI_JURIDIQUE FROM "
                                                                     "TRANSFERT_EDILIASSE"));
    std::vector<std::pair<int32_t, std::string>> partenaires;
    for (; !t->Eof() && partenaires.size() < 2; t->Next())
      partenaires.emplace_back(t->FieldByName("TEDI_CODE").AsInteger(),
                               t->FieldByName("TEDI_RS").AsString() + " - " + t->FieldByName("TEDI_JURIDIQUE").AsString());
    if (partenaires.size() == 1) {
      g.PartenaireEDI = partenaires[0].first;
      partenaire = partenaires[0].second;
    }
  }
  const auto envoiDirect = [](const std::string& Destinataire) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " +
                                                    Litteraux().Texte(Destinataire));
    return Champ(*q, "DEST_TYPE_ENVOI") == "D";
  };
  g.DGIDossier = "DGI";
  g.CheckBoxDestDGI = true;
  g.DGIEnvoiDirect = envoiDirect(g.DGIDossier);
  g.OGAEnvoiDirect = !g.OGADossier.empty() && envoiDirect(g.OGADossier);
  g.CheckBoxDestOGA = !g.OGADossier.empty() && !g.OGAEnvoiDirect;

  // The amount due paid from the dossier's bank account, as the unattended run is given them.
  const Currency apayer = Declaration.Montants.A_PAYER < Currency() ? Currency() : Declaration.Montants.A_PAYER;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT BQE_CODE FROM BANQUE WHERE CAB_CODE = " + Litteraux().Texte(cabinet) +
                                                     " AND DOS_CODE = " + Litteraux().Texte(dossier) + " ORDER BY BQE_CODE");
    if (apayer != Currency() && !q->Eof()) {
      g.EditIntBqe1 = q->FieldByName("BQE_CODE").AsInteger();
      g.EditMonnaieRestantDu = apayer;
    }
  }
  g.NomFic = RepertoireDossierEnCours();
  g.EditRefSysteme = g.DGIEnvoiDirect ? g.CAB_AGREMENT_DGI
                                      : FormaterElementEDI(std::to_string(GenererReferenceControle(cabinet, dossier, echange)), 7);
  const TIdentiteEDITVA& identite = IdentiteProduitEDITVA();
  const TIdentiteEDITVA::TMode& mode = identite.Mode(g.DGIEnvoiDirect, DataModuleBDDCommun().EnregCabinet().CAB_TYPE == 'E');
  g.NOM_EDITEUR_TDFC = identite.Editeur;
  g.NOM_LOGICIEL = identite.Logiciel;
  g.NUMERO_AGREMENT_TDFC = mode.Agrement;
  g.VERSION_LOG = mode.Version;
  g.MillesimeLiasseTVAEncours = MillesimeLiasseTVA(kAnnee);
  const fs::path travail = Travail / "edi-tva";
  fs::create_directories(travail);
  fs::permissions(travail, fs::perms::owner_all, fs::perm_options::replace);
  g.RepertoireTemporaire = travail.string();
  g.EditCheminCreation = Sorties.string();

  TControleEDITVA v;
  v.ModePartenaire = !g.DGIEnvoiDirect;
  v.DGICochee = g.CheckBoxDestDGI;
  v.OGACochee = g.CheckBoxDestOGA;
  v.OGAActive = true;
  v.DossierAvecOGA = !g.OGADossier.empty();
  v.CodeRegime = g.EditCodeRegime;
  v.RefFiscale = g.EditRefFiscale;
  v.PartenaireLibelle = partenaire;
  v.CheminCreation = g.EditCheminCreation;
  v.Siret = siret;
  v.RefEmet = g.EditRefEmet;
  v.Interactif = false;
  v.NbRetours = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT COUNT(*) AS NB FROM CERFA_TVA WHERE CT_ANNEE = %d AND "
                                                           "CT_MOIS = %d",
                                                           kAnnee, kMois))
                    ->FieldByName("NB")
                    .AsInteger();
  v.Montant1 = g.EditMonnaieRestantDu;
  v.APayer = apayer;
  v.Banque1 = g.EditIntBqe1;
  std::vector<std::string> refus;
  if (!ControlerEDITVA(v, [&refus](const std::string& m) { refus.push_back(m); }, [](const std::string&) { return true; }))
    throw EKELException("kel_demo", "Fichier EDI-TVA non généré : " + (refus.empty() ? std::string() : refus.front()));

  const std::unique_ptr<TKELDataBase> plaquette = OuvrirBasePlaquette();
  const auto supprimer = [&g] {
    std::error_code ec;
    for (const std::string& f : g.ListeFicGen) fs::remove(f, ec);
  };
  try {
    g.GenererFichierEDITVA(false);
  } catch (...) {
    supprimer();
    throw;
  }
  TFichierTVA f;
  std::string controle = "Contrôle du fichier EDI-TVA du dossier DEMO\nFormulaire;Zone;Message;Valeur\n";
  for (const auto& m : g.ListeErreursEDI) {
    if (m->TypeMessageEDI != tmErreur) continue;
    // A message may span lines: one line each in the file.
    std::string texte = StringReplace(StringReplace(m->LibelleErreur1, "\r\n", " ", rfReplaceAll), "\n", " ", rfReplaceAll);
    f.Messages.push_back(texte);
    controle += m->Etat + ";" + m->CodeZone + ";" + texte + ";" + m->Valeur + "\n";
  }
  // The unattended run's rule: one message does not stop it, two do (nothing then stays).
  if (f.Messages.size() > 1 || g.ListeFicGen.size() != 1) {
    supprimer();
    std::string liste;
    for (const std::string& m : f.Messages) liste += "\n  " + m;
    throw EKELException("kel_demo", "Fichier EDI-TVA non produit, la génération a relevé " +
                                        std::to_string(f.Messages.size()) + " erreur(s) :" + liste);
  }
  const fs::path genere = g.ListeFicGen.front();
  f.Nom = genere.filename().string();
  const std::string octets = LireTexte(genere);
  f.Segments = CompterSegments(octets);
  for (size_t p = octets.find("'SEQ+"); p != std::string::npos; p = octets.find("'SEQ+", p + 1)) ++f.Zones;
  EcrireSortie(Sorties / "controle-edi-tva.txt", controle);
  EcrireSortie(Sorties / f.Nom, octets);
  std::error_code ec;
  fs::remove(genere, ec);
  return f;
}

}  // namespace

void PreparerDeclarationTVA(const fs::path& Travail, const fs::path& Exemples) {
  ExecuterScript(Travail / "dossiers" / "1DEMO" / "D_COMPTA.MDB", LireTexte(Exemples / "CODES_TVA.sql"), "CODES_TVA.sql");
  ExecuterScript(Travail / "commun" / "C_COMMUN.MDB", LireTexte(Exemples / "DECLARANT_TVA.sql"), "DECLARANT_TVA.sql");
  ExecuterScript(Travail / "commun" / "C_COMPTA.MDB", LireTexte(Exemples / "PARTENAIRE_EDI.sql"), "PARTENAIRE_EDI.sql");
}

void DeclarerTVA(const fs::path& Travail, const fs::path& Sorties) {
  const TDeclaration d = CalculerDeclaration(Sorties);
  const TFichierTVA f = EcrireFichierEDITVA(Travail, Sorties, d);
  const TMontantsDeclarationTVA& m = d.Montants;
  Afficher("Déclaration de TVA",
           Format("%.2d/%d (CA3 du trimestre), %d cases remplies, TVA collectée %s, déductible %s, due %s, %d avertissement(s) "
                  "(declaration-tva.txt) ; EDI-TVA %s : %d segments, enveloppe, en-têtes et %d zones d'identification et de "
                  "paiement seulement (la table PARAMETRE_TDFC livrée est vide : aucune zone du formulaire), %d "
                  "message(s) de contrôle (controle-edi-tva.txt)",
                  kMois, kAnnee, d.Cases, Montant(m.TVA_COL).c_str(), Montant(m.TVA_DED).c_str(),
                  Montant(m.A_PAYER).c_str(), static_cast<int>(d.Avertissements.size()), f.Nom.c_str(),
                  static_cast<int>(f.Segments), static_cast<int>(f.Zones), static_cast<int>(f.Messages.size())));
}

}  // namespace kel::demo
