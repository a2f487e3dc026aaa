// Document names from the filing plan's masks on an open dossier (firm "1", dossier "D1", exercise 2024):
// the criteria list and its widest bounds, the range tags, the dossier's tags in the accounting and payroll
// applications, the fallbacks of the name, and the filing date.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/MasqueDocument.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// Checks the text and dates that TMasqueDocument builds from masks stored in the common database.
// Each test adds criteria to a TMasqueDocument, writes the masks or parameters it needs, then
// compares the resulting list, name or filing date with an exact value. The application set and
// the payroll services are shared by the whole process, so the destructor puts both back;
// otherwise a test run in payroll mode would change the ones after it.
class MasqueDocument : public TDossierOuvertTest {
protected:
  ~MasqueDocument() override {
    DefinirServicesPaieMasque(nullptr);
    AppliEnCours() = Applis();
  }
  // The delete keeps one mask per function when a test sets it again. Both texts go into the SQL
  // between double quotes, so neither may contain one.
  static void Masque(const std::string& Fonction, const std::string& Texte) {
    Sql("DELETE FROM PLAN_CLASSEMENT WHERE FONC_CODE = \"" + Fonction + "\"", "DB_C_COMMUN");
    Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, PC_MASQUE) VALUES (\"" + Fonction + "\", \"" + Texte + "\")",
        "DB_C_COMMUN");
  }
};

class PaieDouble : public IServicesPaieMasque {
public:
  int32_t MillesimePaie() override { return 2025; }
  // Periode is a month, 1 to 12: period 1 starts on 01/01/2025 and period 12 ends on 31/12/2025,
  // the two dates expected in the payroll name.
  void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin) override {
    Debut = EncodeDate(2025, Periode, 1);
    Fin = EncodeDate(2025, Periode, DaysInAMonth(2025, Periode));
  }
};

TEST_F(MasqueDocument, CodesValeursEtBornesLarges) {
  TMasqueDocument m;
  m.AjouterCodeValeur("cpt_fin", "czzzzzzzzzzzz");
  m.AjouterCodeValeur("[JNL_DEB]", "  AC  ");
  m.AjouterCodeValeur("CPT_DEB", "401");
  // Adding a known tag again drops the old entry and appends the new one, so [JNL_DEB] ends up
  // after [CPT_DEB].
  m.AjouterCodeValeur("[JNL_DEB]", "VT");
  m.AjouterCodeValeur("REG_FIN", "ZZZ");
  m.AjouterCodeValeur("SEC_FIN", "ZZ");  // the widest bound of the payroll application only
  EXPECT_EQ(m.ListeCodeValeur(),
            (std::vector<std::string>{"[CPT_FIN]=", "[CPT_DEB]=401", "[JNL_DEB]=VT", "[REG_FIN]=", "[SEC_FIN]=ZZ"}));

  // The same bounds now give the opposite result: ZZZ is kept for REG_FIN, while ZZ is emptied for
  // SEC_FIN.
  AppliEnCours() = {aPaie};
  TMasqueDocument paie;
  paie.AjouterCodeValeur("REG_FIN", "ZZZ");
  paie.AjouterCodeValeur("SEC_FIN", "ZZ");
  paie.AjouterCodeValeur("GRP_FIN", "9999");
  EXPECT_EQ(paie.ListeCodeValeur(), (std::vector<std::string>{"[REG_FIN]=ZZZ", "[SEC_FIN]=", "[GRP_FIN]="}));
}

TEST_F(MasqueDocument, FourchettesEtValeursDuDossier) {
  Masque("FGL", "GL [CPT_FOURCHETTE] [JNL_FOURCHETTE] [TITRE] [CODE_DOSSIER] [DATE_FIN] [CPT_CLIE] [X]");
  struct TCas {
    const char* Debut;
    const char* Fin;
    const char* Attendu;
  };
  // Equal bounds collapse to one value, a missing bound leaves the other alone, and the widest
  // range prints nothing.
  for (const TCas& c : {TCas{"401", "401", "401"}, TCas{"401", "409", "401 à 409"}, TCas{"", "409", "409"},
                        TCas{"401", "", "401"}, TCas{"1", "999999999999", ""}}) {
    TMasqueDocument m;
    m.AjouterCodeValeur("CPT_DEB", c.Debut);
    m.AjouterCodeValeur("CPT_FIN", c.Fin);
    // The empty journal range leaves its two surrounding spaces, and [TITRE] stays as written
    // because the title is empty.
    EXPECT_EQ(m.NomDocument("FGL", "", false),
              std::string("GL ") + c.Attendu + "  [TITRE] D1 31/12/2024 [CPT_CLIE] [X]")
        << c.Debut << "-" << c.Fin;
  }
  TMasqueDocument m;
  m.AjouterCodeValeur("DATE_FIN", "30/06/2024");  // the caller's value wins over the dossier's
  // With true as third argument the date loses its slashes, 30/06/2024 becoming 30062024.
  EXPECT_EQ(m.NomDocument("FGL", "Grand livre", true, "C001"), "GL   Grand livre D1 30062024 C001 [X]");
}

TEST_F(MasqueDocument, ApplicationPaie) {
  Masque("PBUL", "Bulletins [MILLESIME] [DATE_DEB] [DATE_FIN_N] [SITUATION]");
  AppliEnCours() = {aPaie};
  TMasqueDocument m;
  EXPECT_EQ(m.NomDocument("PBUL", "", false), "Bulletins [MILLESIME] [DATE_DEB] [DATE_FIN_N] [SITUATION]");
  // The document created before this registration still picks the services up at its next call.
  DefinirServicesPaieMasque(std::make_shared<PaieDouble>());
  EXPECT_EQ(m.NomDocument("PBUL", "", false), "Bulletins 2025 01/01/2025 31/12/2025 [SITUATION]");
}

TEST_F(MasqueDocument, NomsDeRepli) {
  Sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"FLIB\", \"Grand livre général\")", "DB_C_COMMUN");
  Masque("FVIDE", "   ");
  TMasqueDocument m;
  EXPECT_EQ(m.NomDocument("FVIDE", "Défaut", false), "Défaut");
  // Without a mask or a title, the function's label is used; without a label either, the
  // application's title.
  EXPECT_EQ(m.NomDocument("FLIB", "", false), "Grand livre général");
  EXPECT_EQ(m.NomDocument("FXXX", "", false), TitreApplication());
  Masque("FCPT", "[CPT_DEB]");
  EXPECT_EQ(m.NomDocument("FCPT", "Défaut", false), "[CPT_DEB]");  // a tag without value stays
  // 1 counts as the widest lower bound, so the tag is replaced by nothing.
  m.AjouterCodeValeur("CPT_DEB", "1");
  EXPECT_EQ(m.NomDocument("FCPT", "Défaut", false), "Défaut");  // a mask that gives nothing
}

TEST_F(MasqueDocument, DateDeClassement) {
  const std::string fonctionAssistant = TableORI()[1].FctCode;
  ASSERT_FALSE(fonctionAssistant.empty());
  Parametre("PAR_REV_DATE", Variant(VarDate{StrToDate("30/09/2024")}));
  TMasqueDocument m;
  EXPECT_EQ(m.DateGed("AUTRE"), 0);
  // The revision date parameter serves only the assistant's function, whose code is matched
  // despite the surrounding spaces.
  EXPECT_EQ(m.DateGed(" " + fonctionAssistant + " "), StrToDate("30/09/2024"));
  m.AjouterCodeValeur("DATE_DEB", "01/02/2024");
  EXPECT_EQ(m.DateGed("AUTRE"), StrToDate("01/02/2024"));
  m.AjouterCodeValeur("DATE_FIN", "pas une date");
  // An unreadable end date is passed over in favour of DATE_DEB.
  EXPECT_EQ(m.DateGed("AUTRE"), StrToDate("01/02/2024"));
  m.AjouterCodeValeur("DATE_FIN", "29/02/2024");
  // A valid DATE_FIN wins over both DATE_DEB and the parameter.
  EXPECT_EQ(m.DateGed(fonctionAssistant), StrToDate("29/02/2024"));
  TMasqueDocument paie;
  AppliEnCours() = {aPaie};
  // In payroll the parameter is not used, even for the assistant's function.
  EXPECT_EQ(paie.DateGed(fonctionAssistant), 0);
}

}  // namespace
}  // namespace kel
