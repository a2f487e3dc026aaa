// What the filings' tests lay alike: a delivered base made from its structure and opened, the firm "Cabinet
// Durand" in the open firm's record, a layout file of calculation and data fields written for a test, and the
// settings' folders moved into the test's workspace for the windows' tests; an account of the balance.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "structures/U_BaseLivree.h"

namespace kel::test {

// The delivered base Nom ("DB_C_PLAQVR", ...) generated into RepBase from the sources' structure, made as Fichier
// and opened in Base under its name.
inline void OuvrirBaseLivreeEDI(TKELDataBase& Base, const std::string& Nom, const std::string& RepBase,
                                const std::string& Fichier) {
  GenererBaseLivree((RepertoireStructuresSources() / (Nom + ".STRUCT")).string(), RepBase);
  CreerBaseDepuisStructure(RepBase + "/" + Nom + ".STRUCT", Fichier);
  Base.SetName(Nom);
  Base.SetDatabaseName(Nom);
  InitBDD(&Base, Fichier, false);
}

// "Cabinet Durand", SIRET 732829320 00009, 3 AVENUE FOCH 75016 PARIS, an accounting firm.
inline void RenseignerCabinetDurand() {
  TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  c.CAB_TYPE = 'C';
  using TTexte = std::pair<std::string TEnregCabinet::*, const char*>;
  static const TTexte Textes[] = {{&TEnregCabinet::CAB_RS, "Cabinet Durand"}, {&TEnregCabinet::CAB_SIREN, "732829320"},
                                  {&TEnregCabinet::CAB_NIC, "00009"},         {&TEnregCabinet::CAB_NUM_VOIE, "3"},
                                  {&TEnregCabinet::CAB_NAT_VOIE, "AVENUE FOCH"}, {&TEnregCabinet::CAB_CPLT, ""},
                                  {&TEnregCabinet::CAB_HAMEAU, ""},           {&TEnregCabinet::CAB_POSTAL, "75016"},
                                  {&TEnregCabinet::CAB_BUREAU, "PARIS"}};
  for (const auto& [champ, valeur] : Textes)
    c.*champ = valeur;
}

using TChampsLayoutEDI = std::vector<std::pair<const char*, const char*>>;

// A layout of one page-header band Hauteur high, its state named Titre, holding the calculations (code, rule) then
// the data fields (code, custom format), one under the other, saved as Fichier.
inline void EcrireLayoutEDI(const std::string& Fichier, const std::string& Titre, int Hauteur,
                            const TChampsLayoutEDI& Calculs, const TChampsLayoutEDI& Rubriques = {}) {
  TListeBandes bandes;
  auto* bande = new TCBande;
  bande->SetTypeBande(tbHautDePage);
  bande->SetBounds({0, 0, 800, Hauteur});
  bandes.Ajoute(bande, true);
  TListeComposants composants;
  int haut = 10;
  for (const auto& [code, regle] : Calculs) {
    auto* c = new TCCalcul;
    c->SetBounds({20, haut, 120, haut + 10});
    c->SetCode(code);
    c->SetRegle(regle);
    composants.Ajoute(c);
    haut += 20;
  }
  for (const auto& [code, format] : Rubriques) {
    auto* r = new TCRubrique;
    r->SetBounds({20, haut, 120, haut + 10});
    r->SetCode(code);
    r->FormatPerso = format;
    composants.Ajoute(r);
    haut += 20;
  }
  bandes.TrouverComposantsEnfants(composants);
  TEnregHeader entete = TEnregHeader::Nouveau();
  entete.DefinirNomEtat(Titre);
  EnregistrerFeuilleVRE(Fichier, entete, bandes, {});
  composants.DetruireComposants();
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

// An account of the dossier's balance: N debit and credit, and the cumulated totals archived at the end of 2023
// when there are any.
inline void CompteBalanceOGTest(const char* Code, double Debit, double Credit, double DebitAvant = 0,
                                double CreditAvant = 0) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT) VALUES ('%s', "
                                            "'Compte %s', 'N')",
                                            Code, Code));
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', "
                             "%s, %s)",
                             Code, KELValSQL::Double(Debit), KELValSQL::Double(Credit)));
  if (DebitAvant != 0 || CreditAvant != 0)
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES "
                               "(12, 2023, '%s', %s, %s)",
                               Code, KELValSQL::Double(DebitAvant), KELValSQL::Double(CreditAvant)));
}

// The layouts', temporary and program folders of the common settings set to these while the object lives, then
// given back.
class TRepertoiresEDITest {
public:
  TRepertoiresEDITest(const std::string& Etats, const std::string& Temporaire, const std::string& Programme) {
    TParametrageCommun& p = ParametrageCommun();
    FEtats = std::exchange(p.RepEtat, Etats);
    FTemporaire = std::exchange(p.RepTemporaire, Temporaire);
    FProgramme = std::exchange(p.RepProgramme, Programme);
  }
  ~TRepertoiresEDITest() {
    TParametrageCommun& p = ParametrageCommun();
    p.RepEtat = FEtats;
    p.RepTemporaire = FTemporaire;
    p.RepProgramme = FProgramme;
  }
  TRepertoiresEDITest(const TRepertoiresEDITest&) = delete;
  TRepertoiresEDITest& operator=(const TRepertoiresEDITest&) = delete;

private:
  std::string FEtats, FTemporaire, FProgramme;
};

}  // namespace kel::test
